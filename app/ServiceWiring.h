#pragma once

// Connects the foundation's services to the subsystems above them, before any of them is used:
// the sections of "config.json" in the order the file loads, the graph's files, and what the
// layout and the parameter rows read of the selection. Calling it again changes nothing.
void wireServices();

#pragma once

// SIGTERM (a desktop session ending) and SIGINT (Ctrl+C) only raise a flag; the main
// thread polls it once a frame and quits through the normal exit path, which saves.
void installTerminationSignalHandlers();
bool terminationRequested();

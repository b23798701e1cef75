#pragma once

// The "Time" tab of the utility panel: "Time Speed" and "Time Offset" of the global clock.
void drawTimePanel();

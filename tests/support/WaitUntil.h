#pragma once
#include <functional>

// Checks the condition every few milliseconds until it holds or the deadline passes, and says
// whether it held. The deadline is generous (a loaded machine may start a thread or a process
// seconds late): a test waits for the event itself here, never for a fixed time. The condition
// may do work of its own each time, such as running the main thread's tasks or a frame.
bool waitUntil(const std::function<bool()> &condition, double seconds = 30.0);

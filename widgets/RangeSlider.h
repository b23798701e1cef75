#pragma once

// A horizontal slider with two grabs over one range. Dragging moves the value nearer to the
// pointer (the second on a tie); Ctrl+click types the first value, clamped to the range.
// format is applied to both values (default "(%.3f, %.3f)"), its precision rounds them.
bool RangeSlider(const char *label, float *v1, float *v2, float vMin, float vMax, const char *format = nullptr);

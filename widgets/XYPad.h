#pragma once

// A 2-D position pad, as wide as the available width and aspect times as high. Pressing or
// dragging in it sets x and y (y min at the top); a dot shows the current position.
bool XYPad(const char *id, float *x, float *y, float xMin, float xMax, float yMin, float yMax, float aspect);

#pragma once

// An axis-aligned rectangle: top left corner and size, in pixels.
struct ofRectangle {
  float x = 0, y = 0, width = 0, height = 0;
  float getWidth() const { return width; }
  float getHeight() const { return height; }
};

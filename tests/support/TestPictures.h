#pragma once
#include "ofColor.h"
#include <functional>
#include <string>

// Writes a PNG or JPEG (by extension) whose pixel (x, y) has the given colour, making its folders.
void writePicture(const std::string &path, int width, int height, const std::function<ofColor(int x, int y)> &colour);

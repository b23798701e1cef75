#pragma once
#include "ofFbo.h"
#include "ofPixels.h"

#include <string>

// Renders Dear ImGui's last frame into fbo (allocated at the picture's size) and saves it in the
// working folder as fileName for a person to look at. Returns the picture top row first.
ofPixels renderGuiPicture(ofFbo &fbo, const std::string &fileName);

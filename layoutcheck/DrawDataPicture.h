#pragma once
#include "ofFbo.h"
#include "ofPixels.h"

// The GUI as the last frame drew it: Dear ImGui's draw data rendered into fbo (sized as the
// display) and read back as RGBA pixels, top row first as a picture file wants them.
ofPixels drawDataPicture(ofFbo &fbo);

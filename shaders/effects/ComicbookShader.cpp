/*
 * Sends the Comicbook program just the frame, time and dimensions.
 */
#include "shaders/effects/ComicbookShader.h"

#include "ofFbo.h"

void ComicbookShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendDimensions(frame);
}

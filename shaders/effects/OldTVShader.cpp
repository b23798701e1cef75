/*
 * Feeds the program the input frame, the time and the dimensions.
 */
#include "shaders/effects/OldTVShader.h"

#include "ofFbo.h"

void OldTVShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendTime();
  sendDimensions(frame);
}

/*
 * Sends the frame, shaderValue, time and size to the program.
 */
#include "shaders/effects/StellarShader.h"

#include "ofFbo.h"

void StellarShader::sendUniforms(ofFbo &frame) {
  sendFrame(frame);
  sendValue("shaderValue", settings->shaderValue);
  sendTime();
  sendDimensions(frame);
}

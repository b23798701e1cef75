/*
 * Runs the input frame through one loaded shader into the canvas; setup must come before shade.
 */
#include "sources/EmptyShader.h"

#include "ofFbo.h"

void EmptyShader::setup() { shader.load("shaders/empty"); }

void EmptyShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  shader.begin();
  shader.setUniformTexture("tex", frame->getTexture(), 4);
  frame->draw(0, 0);
  shader.end();
  canvas->end();
}

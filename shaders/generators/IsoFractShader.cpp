/*
 * Draws the picture, then copies it into the shader's own buffer when the target was a different
 * one.
 */
#include "shaders/generators/IsoFractShader.h"

#include "ofFbo.h"

void IsoFractShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  GeneratorShader::shade(frame, canvas);
  // A buffer must not be drawn into itself.
  if (canvas == this->canvas) return;
  if (!this->canvas) this->canvas = std::make_shared<ofFbo>();
  if (!this->canvas->isAllocated())
    this->canvas->allocate(static_cast<int>(frame->getWidth()), static_cast<int>(frame->getHeight()), GL_RGBA);
  this->canvas->begin();
  canvas->draw(0, 0);
  this->canvas->end();
}

#include "shaders/generators/SpiralShader.h"

float SpiralShader::shadeTime() { return GeneratorShader::shadeTime() * settings->speed->value; }

void SpiralShader::setUniforms(ofFbo &) {
  shader.setUniform1f("size", settings->size->value);
  shader.setUniform1f("speed", 1.0f);
  setColorUniform("mainColor", *settings->mainColor);
  setColorUniform("secondaryColor", *settings->secondaryColor);
}

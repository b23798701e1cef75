#include "shaders/generators/MotionBlurTextureShader.h"

#include "widgets/CommonViews.h"

void MotionBlurTextureShader::setup() {
  settings->textureNames = textureOptions();
  texture = initialTexture(settings->textureNames, settings->texture->intValue, "bark1");
  GeneratorShader::setup();
}

void MotionBlurTextureShader::setUniforms(ofFbo &) {
  // Without a texture "tex" is left unset; the input frame is never bound as it.
  if (texture) shader.setUniformTexture("tex", texture->fbo.getTexture(), 4);
  shader.setUniform1f("shaderValue", settings->shaderValue->value);
}

void MotionBlurTextureShader::drawSettings() {
  if (CommonViews::Selector(settings->texture, settings->textureNames)) selectTexture(settings->texture->intValue);
}

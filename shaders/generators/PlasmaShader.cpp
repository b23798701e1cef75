/*
 * Renders the plasma with its source frame set to repeat, and sends the settings to the program.
 * shade() switches the frame's wrap modes, runs the base pass and puts the old modes back, while
 * setUniforms() copies the parameter values out by name.
 */
#include "shaders/generators/PlasmaShader.h"

#include "ofFbo.h"

namespace {
// Sets repeat wrapping on a texture and gives back the wrap modes it had.
std::pair<GLint, GLint> repeatWrap(ofTexture &texture) {
  // Handed back as they are when the texture isn't allocated, so the restore in shade() then asks
  // for clamping.
  GLint s = GL_CLAMP_TO_EDGE, t = GL_CLAMP_TO_EDGE;
  if (!texture.isAllocated()) return {s, t};
  glBindTexture(GL_TEXTURE_2D, texture.getId());
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Must follow the two reads above, or the caller would get GL_REPEAT back and its restore would
  // change nothing.
  texture.setTextureWrap(GL_REPEAT, GL_REPEAT);
  return {s, t};
}
} // namespace

void PlasmaShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  auto [s, t] = repeatWrap(frame->getTexture());
  GeneratorShader::shade(frame, canvas);
  frame->getTexture().setTextureWrap(s, t);
}

void PlasmaShader::setUniforms(ofFbo &frame) {
  shader.setUniform2f("sourceDimensions", frame.getWidth(), frame.getHeight());
  shader.setUniform1f("speed", settings->speed->value);
  shader.setUniform1f("color", settings->color->value);
  shader.setUniform1f("alpha", settings->alpha->value);
  shader.setUniform1f("gamma", settings->gamma->value);
  shader.setUniform1f("beta", settings->beta->value);
  shader.setUniform1f("delta", settings->delta->value);
}

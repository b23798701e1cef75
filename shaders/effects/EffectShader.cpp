/*
 * Runs the shared life of an effect: setup loads the program, and each shade binds the canvas and
 * the program, sends the subclass's uniforms and draws the input. The send helpers act on the one
 * shader member, so they belong between render's begin and end. Frames from further inputs are
 * looked up through the node's connections, and a small texture made on first need is used when
 * one is missing.
 */
#include "shaders/effects/EffectShader.h"

#include "graph/Connection.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "params/TimeService.h"

EffectShader::EffectShader(ShaderSettings *settings, ShaderType effectType, std::string programPath,
                           ClearStep clearStep)
    : Shader(settings), effectType(effectType), programPath(std::move(programPath)), clearStep(clearStep) {}

void EffectShader::setup() {
  if (!programPath.empty())
    shader.load(programPath);
}

void EffectShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  render(*frame);
  canvas->end();
}

void EffectShader::render(ofFbo &frame) {
  shader.begin();
  // The second clear decides what is left: transparent black, so pixels the draw doesn't cover end
  // up with zero alpha.
  if (clearStep == ClearFirst) {
    ofClear(0, 0, 0, 255);
    ofClear(0, 0, 0, 0);
  }
  sendUniforms(frame);
  frame.draw(0, 0);
  shader.end();
}

void EffectShader::drawSettings() {
  for (const PanelRow &row : panelRows())
    drawPanelRow(row);
}

void EffectShader::sendFrame(ofFbo &frame, int unit) { shader.setUniformTexture("tex", frame.getTexture(), unit); }

void EffectShader::sendDimensions(ofFbo &frame) {
  shader.setUniform2f("dimensions", frame.getWidth(), frame.getHeight());
}

void EffectShader::sendTime() { shader.setUniform1f("time", TimeService::getService()->time->value); }

void EffectShader::sendValue(const std::string &name, const std::shared_ptr<Parameter> &parameter) {
  shader.setUniform1f(name, parameter->value);
}

void EffectShader::sendToggle(const std::string &name, const std::shared_ptr<Parameter> &parameter) {
  shader.setUniform1i(name, parameter->boolValue ? 1 : 0);
}

void EffectShader::sendColor(const std::string &name, const std::shared_ptr<Parameter> &parameter) {
  auto &rgba = *parameter->color;
  shader.setUniform4f(name, rgba[0], rgba[1], rgba[2], rgba[3]);
}

void EffectShader::sendColorRGB(const std::string &name, const std::shared_ptr<Parameter> &parameter) {
  auto &rgba = *parameter->color;
  shader.setUniform3f(name, rgba[0], rgba[1], rgba[2]);
}

std::shared_ptr<ofFbo> EffectShader::inputAt(int slot) {
  auto found = inputs.find(slot);
  // Tested left to right, so nothing null is followed: a slot can be absent from the map, hold no
  // connection, or hold one without a start node.
  if (found == inputs.end() || !found->second || !found->second->start) return nullptr;
  auto frame = found->second->start->frame();
  return frame && frame->isAllocated() ? frame : nullptr;
}

void EffectShader::sendTexture(const std::string &name, const std::shared_ptr<ofFbo> &frame, int unit) {
  shader.setUniformTexture(name, frame ? frame->getTexture() : neutralTexture(), unit);
}

void EffectShader::releaseFrames() {
  Shader::releaseFrames();
  // Once cleared, the texture counts as unallocated, so the next neutralTexture call uploads it
  // again.
  neutral.clear();
}

const ofTexture &EffectShader::neutralTexture() {
  if (!neutral.isAllocated()) {
    const uint8_t transparent[4] = {0, 0, 0, 0};
    neutral.loadData(transparent, 1, 1, GL_RGBA);
  }
  return neutral;
}

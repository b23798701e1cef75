#include "shaders/effects/MultiMixShader.h"

#include "core/Formatting.h"
#include "ofFbo.h"
#include "ofGraphics.h"

#include <algorithm>

namespace {
// Every slot has a unit of its own, within the 48 that OpenGL 3.2 guarantees.
int unitForSlot(int slot) { return 12 + slot; }
} // namespace

int MultiMixShader::inputCount() { return std::clamp(static_cast<int>(activeInputs.size()) + 1, 2, 10); }

void MultiMixShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  activeInputs.clear();
  ofEnableAlphaBlending();
  EffectShader::shade(frame, canvas);
  int n = static_cast<int>(activeInputs.size());
  if (n == lastActiveCount) return;
  // Weights saved with the node stand for the inputs it was saved with, unless they are all 0
  // (saved before it had inputs), which would mix nothing.
  float loadedSum = 0;
  for (int slot : activeInputs) loadedSum += settings->mixBySlot[slot]->value;
  if (lastActiveCount == 0 && settings->weightsLoaded && loadedSum > 0) {
    lastActiveCount = n;
    return;
  }
  // Equal shares from the next shade on.
  for (auto &[slot, mix] : settings->mixBySlot) mix->value = activeInputs.count(slot) ? 1.0f / n : 0.0f;
  lastActiveCount = n;
}

void MultiMixShader::resetMixUniforms() {
  // Every sampler gets the neutral texture, so an unconnected slot never shows what was left on
  // its unit.
  for (int slot = 0; slot < MultiMixSettings::Slots; slot++) {
    sendTexture(formatString("tex_%d", slot), nullptr, unitForSlot(slot));
    shader.setUniform1f(formatString("mix_%d", slot), 0.0f);
  }
}

void MultiMixShader::bindInput(int slot) {
  sendTexture(formatString("tex_%d", slot), inputAt(slot), unitForSlot(slot));
  shader.setUniform1f(formatString("mix_%d", slot), settings->mixBySlot[slot]->value);
}

void MultiMixShader::sendUniforms(ofFbo &frame) {
  resetMixUniforms();
  // Slots above 9 (from a hand-edited file) have no sampler and are left out.
  for (int slot = 0; slot < MultiMixSettings::Slots; slot++) {
    if (!inputs.count(slot)) continue;
    activeInputs.insert(slot);
    bindInput(slot);
  }
  sendTime();
  sendDimensions(frame);
}

void MultiMixShader::drawSettings() {
  for (int slot : activeInputs) {
    if (drawPanelRow(PanelRow::value(settings->mixBySlot[slot]))) rebalanceMix(slot);
  }
}

std::vector<PanelRow> MultiMixShader::panelRows() {
  std::vector<PanelRow> rows;
  for (int slot : activeInputs) rows.push_back(PanelRow::value(settings->mixBySlot[slot]));
  return rows;
}

void MultiMixShader::rebalanceMix(int changedSlot) {
  int n = static_cast<int>(activeInputs.size());
  if (n < 2 || !activeInputs.count(changedSlot)) return;
  float sum = 0;
  for (int slot : activeInputs)
    if (slot != changedSlot) sum += settings->mixBySlot[slot]->value;
  float rest = 1.0f - settings->mixBySlot[changedSlot]->value;
  for (int slot : activeInputs) {
    if (slot == changedSlot) continue;
    auto &mix = settings->mixBySlot[slot];
    mix->value = sum > 0 ? mix->value * rest / sum : rest / static_cast<float>(n - 1);
  }
}

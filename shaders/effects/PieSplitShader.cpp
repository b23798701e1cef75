/*
 * Gives the program up to ten inputs, with a flag telling which are connected. shade empties
 * activeInputs, sendUniforms refills it, and inputCount is worked out from it.
 */
#include "shaders/effects/PieSplitShader.h"

#include "core/Formatting.h"
#include "ofFbo.h"

#include <algorithm>

// One more than the connected inputs, within 2 to 10: none gives 2, three give 4, ten give 10.
int PieSplitShader::inputCount() { return std::clamp(static_cast<int>(activeInputs.size()) + 1, 2, 10); }

void PieSplitShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  activeInputs.clear();
  EffectShader::shade(frame, canvas);
}

void PieSplitShader::bindInput(int slot) {
  sendTexture(formatString("tex%d", slot + 1), inputAt(slot), 12 + slot);
  shader.setUniform1i(formatString("tex%d_active", slot + 1), 1);
}

void PieSplitShader::sendUniforms(ofFbo &frame) {
  // "tex1" to "tex10" for slots 0 to 9, each on a unit of its own; slots above 9 are left out.
  for (int slot = 0; slot < Slots; slot++) {
    // Uniforms keep their values between draws, so a slot since disconnected must be switched off.
    sendTexture(formatString("tex%d", slot + 1), nullptr, 12 + slot);
    shader.setUniform1i(formatString("tex%d_active", slot + 1), 0);
  }
  for (int slot = 0; slot < Slots; slot++) {
    if (!inputs.count(slot)) continue;
    activeInputs.insert(slot);
    bindInput(slot);
  }
  sendTime();
  sendDimensions(frame);
}

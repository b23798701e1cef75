#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/MultiMixSettings.h"

#include <set>

// Adds up to ten inputs, each times its weight, in one pass. The weights of the connected inputs
// start as equal shares and the panel keeps them summing to 1.
class MultiMixShader : public EffectShader {
public:
  explicit MultiMixShader(MultiMixSettings *settings)
      : EffectShader(settings, ShaderTypeMultiMix, "shaders/MultiMix", ClearFirst), settings(settings) {}

  MultiMixSettings *settings;
  // The connected slots of the last shade.
  std::set<int> activeInputs;
  // The number of connected inputs when the weights were last shared out.
  int lastActiveCount = 0;

  int inputCount() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override;
  std::vector<PanelRow> panelRows() override;
  // Scales the other connected weights so that all of them sum to 1 again.
  void rebalanceMix(int changedSlot);

protected:
  void sendUniforms(ofFbo &frame) override;

private:
  void resetMixUniforms();
  void bindInput(int slot);
};

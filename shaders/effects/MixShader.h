#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/MixSettings.h"

// Cross-fades input 0 into input 1. "shaders/Mix" outputs tex * tex2_mix + tex2 * (1 - tex2_mix);
// the Switcher's transition relies on that too.
class MixShader : public EffectShader {
public:
  explicit MixShader(MixSettings *settings)
      : EffectShader(settings, ShaderTypeMix, "shaders/Mix", ClearFirst), settings(settings) {}

  MixSettings *settings;

  int inputCount() override { return 2; }
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

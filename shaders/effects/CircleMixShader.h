#pragma once
#include "shaders/effects/CircleMixSettings.h"
#include "shaders/effects/EffectShader.h"

// Input 1 inside a circle over input 0. Input 0 is drawn plain first, so it shows wherever the
// program leaves the picture transparent.
class CircleMixShader : public EffectShader {
public:
  explicit CircleMixShader(CircleMixSettings *settings)
      : EffectShader(settings, ShaderTypeCircleMix, "shaders/CircleMix", NoClear), settings(settings) {}

  CircleMixSettings *settings;

  int inputCount() override { return 2; }
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

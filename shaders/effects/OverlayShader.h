#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/OverlaySettings.h"

// Draws one input over the other with an alpha, without a program.
class OverlayShader : public EffectShader {
public:
  explicit OverlayShader(OverlaySettings *settings)
      : EffectShader(settings, ShaderTypeOverlay, "", NoClear), settings(settings) {}

  OverlaySettings *settings;

  int inputCount() override { return 2; }
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &) override {}
};

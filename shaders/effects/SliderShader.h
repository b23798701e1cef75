/*
 * Passes the Slider program path and ClearFirst to the base effect, and keeps a borrowed settings
 * pointer that must outlive the node.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/SliderSettings.h"

class SliderShader : public EffectShader {
public:
  explicit SliderShader(SliderSettings *settings)
      : EffectShader(settings, ShaderTypeSlider, "shaders/Slider", ClearFirst), settings(settings) {}

  SliderSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

/*
 * Two-input node on the shaders/ColorSwap program; EffectShader draws, this class supplies
 * uniforms and panel rows.
 */
#pragma once
#include "shaders/effects/ColorSwapSettings.h"
#include "shaders/effects/EffectShader.h"

class ColorSwapShader : public EffectShader {
public:
  explicit ColorSwapShader(ColorSwapSettings *settings)
      : EffectShader(settings, ShaderTypeColorSwap, "shaders/ColorSwap", ClearFirst), settings(settings) {}

  ColorSwapSettings *settings;

  /* The second input is the one sendUniforms passes as tex2. */
  int inputCount() override { return 2; }
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

/*
 * Binds the settings to the "shaders/Ascii" program and overrides the two hooks that supply its
 * uniforms and its panel rows.
 */
#pragma once
#include "shaders/effects/AsciiSettings.h"
#include "shaders/effects/EffectShader.h"

class AsciiShader : public EffectShader {
public:
  explicit AsciiShader(AsciiSettings *settings)
      : EffectShader(settings, ShaderTypeAscii, "shaders/Ascii", NoClear), settings(settings) {}

  AsciiSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

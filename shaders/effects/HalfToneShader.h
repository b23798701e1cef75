/*
 * Binds HalfToneSettings to the "shaders/Half Tone" program with NoClear, and supplies the
 * uniforms and panel rows for it.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/HalfToneSettings.h"

class HalfToneShader : public EffectShader {
public:
  explicit HalfToneShader(HalfToneSettings *settings)
      : EffectShader(settings, ShaderTypeHalfTone, "shaders/Half Tone", NoClear), settings(settings) {}

  HalfToneSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

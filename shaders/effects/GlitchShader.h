/*
 * Binds GlitchSettings to the "shaders/Glitch" program with ClearFirst, leaving this class only
 * the uniforms and the panel rows to supply.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/GlitchSettings.h"

class GlitchShader : public EffectShader {
public:
  explicit GlitchShader(GlitchSettings *settings)
      : EffectShader(settings, ShaderTypeGlitch, "shaders/Glitch", ClearFirst), settings(settings) {}

  GlitchSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

/*
 * An EffectShader with uniforms and panel rows of its own, set up with NoClear.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/RetroPCSettings.h"

class RetroPCShader : public EffectShader {
public:
  explicit RetroPCShader(RetroPCSettings *settings)
      : EffectShader(settings, ShaderTypeRetroPC, "shaders/RetroPC", NoClear), settings(settings) {}

  RetroPCSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

/*
 * An EffectShader with uniforms and panel rows of its own.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/PixelPlaySettings.h"

class PixelPlayShader : public EffectShader {
public:
  explicit PixelPlayShader(PixelPlaySettings *settings)
      : EffectShader(settings, ShaderTypePixelPlay, "shaders/PixelPlay", NoClear), settings(settings) {}

  /* The pointer the base also gets, typed so that both overrides can reach the parameters. */
  PixelPlaySettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

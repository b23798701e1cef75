/*
 * An EffectShader with uniforms and panel rows of its own.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/RainbowRotatorSettings.h"

class RainbowRotatorShader : public EffectShader {
public:
  explicit RainbowRotatorShader(RainbowRotatorSettings *settings)
      : EffectShader(settings, ShaderTypeRainbowRotator, "shaders/RainbowRotator", NoClear), settings(settings) {}

  /* The pointer the base also gets, typed so that frequency and height can be reached. */
  RainbowRotatorSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

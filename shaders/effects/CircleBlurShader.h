/*
 * Node that puts its input through the shaders/CircleBlur program; the drawing comes from
 * EffectShader, the uniforms and panel rows from here.
 */
#pragma once
#include "shaders/effects/CircleBlurSettings.h"
#include "shaders/effects/EffectShader.h"

class CircleBlurShader : public EffectShader {
public:
  explicit CircleBlurShader(CircleBlurSettings *settings)
      : EffectShader(settings, ShaderTypeCircleBlur, "shaders/CircleBlur", ClearFirst), settings(settings) {}

  CircleBlurSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

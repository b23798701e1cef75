/*
 * Node that puts its input through the shaders/ColorPass program, with the drawing left to
 * EffectShader and the uniforms and panel rows supplied here.
 */
#pragma once
#include "shaders/effects/ColorPassSettings.h"
#include "shaders/effects/EffectShader.h"

class ColorPassShader : public EffectShader {
public:
  explicit ColorPassShader(ColorPassSettings *settings)
      : EffectShader(settings, ShaderTypeColorPass, "shaders/ColorPass", NoClear), settings(settings) {}

  ColorPassSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

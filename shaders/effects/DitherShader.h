/*
 * Node that puts its input through the shaders/Dither program, with EffectShader drawing and this
 * class supplying the uniforms and panel row.
 */
#pragma once
#include "shaders/effects/DitherSettings.h"
#include "shaders/effects/EffectShader.h"

class DitherShader : public EffectShader {
public:
  explicit DitherShader(DitherSettings *settings)
      : EffectShader(settings, ShaderTypeDither, "shaders/Dither", NoClear), settings(settings) {}

  DitherSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

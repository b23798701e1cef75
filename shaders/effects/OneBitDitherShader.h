/*
 * An EffectShader with uniforms and panel rows of its own.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/OneBitDitherSettings.h"

class OneBitDitherShader : public EffectShader {
public:
  explicit OneBitDitherShader(OneBitDitherSettings *settings)
      : EffectShader(settings, ShaderTypeOneBitDither, "shaders/OneBitDither", NoClear), settings(settings) {}

  /* The pointer the base also gets, typed so that the colours and scale can be reached. */
  OneBitDitherSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

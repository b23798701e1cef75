/*
 * An EffectShader with uniforms and panel rows of its own, set up with ClearFirst rather than
 * NoClear.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/RGBShiftSettings.h"

class RGBShiftShader : public EffectShader {
public:
  explicit RGBShiftShader(RGBShiftSettings *settings)
      : EffectShader(settings, ShaderTypeRGBShift, "shaders/RGBShift", ClearFirst), settings(settings) {}

  RGBShiftSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

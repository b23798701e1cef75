/*
 * Binds the fish-eye settings to their program without a clear step; loading, drawing and the
 * panel loop come from EffectShader.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/FishEyeSettings.h"

class FishEyeShader : public EffectShader {
public:
  explicit FishEyeShader(FishEyeSettings *settings)
      : EffectShader(settings, ShaderTypeFishEye, "shaders/FishEye", NoClear), settings(settings) {}

  FishEyeSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

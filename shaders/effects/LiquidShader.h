/*
 * Binds LiquidSettings to the "shaders/Liquid" program with NoClear, and supplies the uniforms and
 * the panel rows for it.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/LiquidSettings.h"

class LiquidShader : public EffectShader {
public:
  explicit LiquidShader(LiquidSettings *settings)
      : EffectShader(settings, ShaderTypeLiquid, "shaders/Liquid", NoClear), settings(settings) {}

  LiquidSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

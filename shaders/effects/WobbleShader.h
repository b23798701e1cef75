/*
 * Connects WobbleSettings to the "shaders/Wobble" program. It supplies uniforms and panel rows and
 * leaves shade to the base class.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/WobbleSettings.h"

class WobbleShader : public EffectShader {
public:
  explicit WobbleShader(WobbleSettings *settings)
      : EffectShader(settings, ShaderTypeWobble, "shaders/Wobble", ClearFirst), settings(settings) {}

  WobbleSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

/*
 * Binds the settings to the "shaders/Canny" program and overrides the hooks for its uniforms and
 * its panel rows.
 */
#pragma once
#include "shaders/effects/CannySettings.h"
#include "shaders/effects/EffectShader.h"

class CannyShader : public EffectShader {
public:
  explicit CannyShader(CannySettings *settings)
      : EffectShader(settings, ShaderTypeCanny, "shaders/Canny", NoClear), settings(settings) {}

  CannySettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

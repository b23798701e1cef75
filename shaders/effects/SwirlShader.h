/*
 * Runs "shaders/Swirl" on the input frame, taking its uniforms and its panel row from the
 * SwirlSettings it points to without owning.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/SwirlSettings.h"

class SwirlShader : public EffectShader {
public:
  explicit SwirlShader(SwirlSettings *settings)
      : EffectShader(settings, ShaderTypeSwirl, "shaders/Swirl", NoClear), settings(settings) {}

  SwirlSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

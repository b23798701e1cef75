/*
 * Connects the settings to the "shaders/Autotangent" program. The base and the typed member
 * receive the same pointer, so both refer to one settings object.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/AutotangentSettings.h"

class AutotangentShader : public EffectShader {
public:
  explicit AutotangentShader(AutotangentSettings *settings)
      : EffectShader(settings, ShaderTypeAutotangent, "shaders/Autotangent", NoClear), settings(settings) {}

  AutotangentSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

/*
 * Runs the program at "shaders/StrawberryWine" on the input frame, with its uniforms and panel
 * rows supplied by the two overrides; the settings pointer is raw and not owned here.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/StrawberryWineSettings.h"

class StrawberryWineShader : public EffectShader {
public:
  explicit StrawberryWineShader(StrawberryWineSettings *settings)
      : EffectShader(settings, ShaderTypeStrawberryWine, "shaders/StrawberryWine", NoClear), settings(settings) {}

  StrawberryWineSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

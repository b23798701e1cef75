#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/StageSettings.h"

// Input 0 fills the canvas; input 1 lies over it as an inset at its own size times "Scale",
// centred on ("X", "Y"), turned by "Rotation" and faded by "Alpha". Drawn without a program.
class StageShader : public EffectShader {
public:
  explicit StageShader(StageSettings *settings) : EffectShader(settings, ShaderTypeStage, "", NoClear), settings(settings) {}

  StageSettings *settings;

  int inputCount() override { return 2; }
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &) override {}
};

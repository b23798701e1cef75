/*
 * Ties TripleSettings to the "shaders/Triple" program. The constructor gives one raw pointer to
 * both the base and the typed member, so the settings must stay valid while the shader uses them.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/TripleSettings.h"

class TripleShader : public EffectShader {
public:
  explicit TripleShader(TripleSettings *settings)
      : EffectShader(settings, ShaderTypeTriple, "shaders/Triple", ClearFirst), settings(settings) {}

  TripleSettings *settings;

  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

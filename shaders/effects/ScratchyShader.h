/*
 * Ties the Scratchy settings to the base effect, which gets the program path; the borrowed
 * settings pointer must outlive the node.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/ScratchySettings.h"

class ScratchyShader : public EffectShader {
public:
  explicit ScratchyShader(ScratchySettings *settings)
      : EffectShader(settings, ShaderTypeScratchy, "shaders/Scratchy", NoClear), settings(settings) {}

  ScratchySettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

/*
 * Joins the StrangeScreen settings and program path in one effect with its own panel rows; the
 * borrowed settings pointer must outlive the node.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/StrangeScreenSettings.h"

class StrangeScreenShader : public EffectShader {
public:
  explicit StrangeScreenShader(StrangeScreenSettings *settings)
      : EffectShader(settings, ShaderTypeStrangeScreen, "shaders/StrangeScreen", NoClear), settings(settings) {}

  StrangeScreenSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

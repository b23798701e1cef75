/*
 * Joins the Sobel settings and program path in one effect; the settings pointer is borrowed and
 * must outlive the node.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/SobelSettings.h"

class SobelShader : public EffectShader {
public:
  explicit SobelShader(SobelSettings *settings)
      : EffectShader(settings, ShaderTypeSobel, "shaders/Sobel", NoClear), settings(settings) {}

  SobelSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

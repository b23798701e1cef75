/*
 * Connects WebSettings to the "shaders/Web" program; shade is not overridden, so the base class's
 * single pass does the drawing.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/WebSettings.h"

class WebShader : public EffectShader {
public:
  explicit WebShader(WebSettings *settings)
      : EffectShader(settings, ShaderTypeWeb, "shaders/Web", NoClear), settings(settings) {}

  WebSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

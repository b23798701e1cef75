#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/RotateSettings.h"

// Draws the turned input with the toolkit's geometry, no program.
class RotateShader : public EffectShader {
public:
  explicit RotateShader(RotateSettings *settings)
      : EffectShader(settings, ShaderTypeRotate, "", NoClear), settings(settings) {}

  RotateSettings *settings;

  // The angle drawn at this many seconds since the program started.
  float angleAt(float seconds);
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  std::vector<PanelRow> panelRows() override;
};

/*
 * Runs the "CloudyShapes" program on a clock scaled by the speed setting, which is also the one
 * row its panel draws.
 */
#pragma once
#include "shaders/generators/CloudyShapesSettings.h"
#include "shaders/generators/GeneratorShader.h"
#include "widgets/CommonViews.h"

// Soft shapes of cloud taking form and dissolving against a dusky sky.
class CloudyShapesShader : public GeneratorShader {
public:
  explicit CloudyShapesShader(CloudyShapesSettings *settings)
      : GeneratorShader(settings, "CloudyShapes", Panel::Rows), settings(settings) {}

  CloudyShapesSettings *settings;

  void drawSettings() override { CommonViews::FloatParameter(settings->speed, settings->speedOscillator); }
  ShaderType type() override { return ShaderTypeCloudyShapes; }

protected:
  // Scales the base class's time: 10 at speed 0.5 gives 5.
  float shadeTime() override { return GeneratorShader::shadeTime() * settings->speed->value; }
};

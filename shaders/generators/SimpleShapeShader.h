#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/SimpleShapeSettings.h"

// A square, triangle or circle with a stroke, drawn with the toolkit; no program.
class SimpleShapeShader : public GeneratorShader {
public:
  explicit SimpleShapeShader(SimpleShapeSettings *settings)
      : GeneratorShader(settings, "", Panel::Rows, 0), settings(settings) {}

  SimpleShapeSettings *settings;

  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override;
  ShaderType type() override { return ShaderTypeSimpleShape; }
  void randomizeShape();
};

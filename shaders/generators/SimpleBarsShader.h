#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/SimpleBarsSettings.h"

// Evenly spaced bars across the frame, drawn with the toolkit. It loads no program: there
// would be nothing for one to draw.
class SimpleBarsShader : public GeneratorShader {
public:
  explicit SimpleBarsShader(SimpleBarsSettings *settings)
      : GeneratorShader(settings, "", Panel::Rows, 0), settings(settings) {}

  SimpleBarsSettings *settings;

  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override;
  ShaderType type() override { return ShaderTypeSimpleBars; }
  void randomizeBars();
};

#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/PlasmaSettings.h"

// The classic plasma: interfering waves of colour. No input pin.
class PlasmaShader : public GeneratorShader {
public:
  explicit PlasmaShader(PlasmaSettings *settings)
      : GeneratorShader(settings, "Plasma", Panel::Rows, UniformDimensions | UniformTime), settings(settings) {}

  PlasmaSettings *settings;

  int inputCount() override { return 0; }
  // The frame is drawn through the program with repeat wrapping, for this shade only: other
  // nodes sample the same frame clamped.
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypePlasma; }

protected:
  void setUniforms(ofFbo &frame) override;
};

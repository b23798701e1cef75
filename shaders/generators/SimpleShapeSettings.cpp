/*
 * Creates the shape controls with their ranges and defaults, then fills the base's lists, loads
 * the JSON and registers the parameters. SimpleShapeShader draws from the values.
 */
#include "shaders/generators/SimpleShapeSettings.h"

SimpleShapeSettings::SimpleShapeSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "SimpleShape"),
      shape(std::make_shared<Parameter>("Shape", 0.0f, 0.0f, 2.0f)),
      scale(std::make_shared<Parameter>("Scale", 3.0f, 0.1f, 100.0f)),
      xPosition(std::make_shared<Parameter>("X Position", 0.5f, 0.0f, 1.0f)),
      yPosition(std::make_shared<Parameter>("Y Position", 0.5f, 0.0f, 1.0f)),
      fillColor(std::make_shared<Parameter>("FillColor", ParameterType_Color)),
      shapeBackgroundColor(std::make_shared<Parameter>("Background Color", ParameterType_Color)),
      strokeColor(std::make_shared<Parameter>("StrokeColor", ParameterType_Color)),
      strokeWidth(std::make_shared<Parameter>("Stroke Width", 10.0f, 0.0f, 50.0f)),
      rotate(std::make_shared<Parameter>("Rotate", 0.0f, 0.0f, 360.0f)),
      autoRotate(std::make_shared<Parameter>("Auto-Rotate", 0.0f, 0.0f, 2.0f)),
      xPositionOscillator(std::make_shared<WaveformOscillator>(xPosition)),
      yPositionOscillator(std::make_shared<WaveformOscillator>(yPosition)),
      strokeWidthOscillator(std::make_shared<WaveformOscillator>(strokeWidth)),
      rotateOscillator(std::make_shared<WaveformOscillator>(rotate)),
      autoRotateOscillator(std::make_shared<WaveformOscillator>(autoRotate)) {
  // Only the stroke gets an explicit colour here; the fill and background start with whatever
  // Parameter gives a colour of its own.
  strokeColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{1.0f, 0.5f, 0.0f, 1.0f});
  // All three colours are in the list, so they go through load and registration like the numbers.
  parameters = {shape, scale, xPosition, yPosition, fillColor, shapeBackgroundColor, strokeColor, strokeWidth, rotate,
                autoRotate};
  // The y oscillator comes before the x one, the reverse of the parameters, and shape, scale and
  // the colours have none, so an index in one list says nothing about the other.
  oscillators = {yPositionOscillator, xPositionOscillator, strokeWidthOscillator, rotateOscillator,
                 autoRotateOscillator};
  load(j);
  registerParameters();
}

/*
 * Holds what SimpleShapeShader draws from: the kind of shape, its place, size and turn, and three
 * colours.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class SimpleShapeSettings : public ShaderSettings {
public:
  SimpleShapeSettings(std::string shaderId, nlohmann::json j);

  // 0 is a square, 1 a triangle and 2 a circle.
  std::shared_ptr<Parameter> shape;
  // One unit is 50 pixels, so the default 3 gives a shape 150 pixels across.
  std::shared_ptr<Parameter> scale;
  // A fraction of the frame's width, as yPosition is of its height; 0.5 is the middle.
  std::shared_ptr<Parameter> xPosition;
  std::shared_ptr<Parameter> yPosition;
  std::shared_ptr<Parameter> fillColor;
  // The picture's own background, saved under the same label as the base's unsaved member.
  std::shared_ptr<Parameter> shapeBackgroundColor;
  std::shared_ptr<Parameter> strokeColor;
  std::shared_ptr<Parameter> strokeWidth;
  std::shared_ptr<Parameter> rotate;
  // One unit turns the shape by 50 degrees a second, on top of rotate.
  std::shared_ptr<Parameter> autoRotate;
  std::shared_ptr<WaveformOscillator> xPositionOscillator;
  std::shared_ptr<WaveformOscillator> yPositionOscillator;
  std::shared_ptr<WaveformOscillator> strokeWidthOscillator;
  std::shared_ptr<WaveformOscillator> rotateOscillator;
  std::shared_ptr<WaveformOscillator> autoRotateOscillator;
};

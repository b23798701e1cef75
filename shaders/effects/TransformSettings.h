#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Crops a rectangle out of the input and places it on the canvas, scaled and mirrored.
class TransformSettings : public ShaderSettings {
public:
  TransformSettings(std::string shaderId, nlohmann::json j, std::string name);

  enum Mode { Standard = 0, Fill = 1, Fit = 2, FillAspect = 3 };

  // The crop, as fractions of the input's width and height.
  std::shared_ptr<Parameter> minX;
  std::shared_ptr<Parameter> maxX;
  std::shared_ptr<Parameter> minY;
  std::shared_ptr<Parameter> maxY;
  // The placement's top left, as fractions of the canvas (the "Standard" mode without "Center").
  std::shared_ptr<Parameter> x;
  std::shared_ptr<Parameter> y;
  std::shared_ptr<Parameter> center;
  std::shared_ptr<Parameter> verticalFlip;
  std::shared_ptr<Parameter> horizontalFlip;
  std::shared_ptr<Parameter> scale;
  // A Mode; its options are the Parameter's option texts.
  std::shared_ptr<Parameter> mode;
  std::shared_ptr<WaveformOscillator> minXOscillator;
  std::shared_ptr<WaveformOscillator> maxXOscillator;
  std::shared_ptr<WaveformOscillator> minYOscillator;
  std::shared_ptr<WaveformOscillator> maxYOscillator;
  std::shared_ptr<WaveformOscillator> xOscillator;
  std::shared_ptr<WaveformOscillator> yOscillator;
  std::shared_ptr<WaveformOscillator> scaleOscillator;
};

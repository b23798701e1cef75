/*
 * Holds the controls that SimpleBarsShader reads on each draw, with sizes in pixels of the canvas.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class SimpleBarsSettings : public ShaderSettings {
public:
  SimpleBarsSettings(std::string shaderId, nlohmann::json j);

  /* Read through intValue: 0 gives bars across the full width, anything else gives upright ones. */
  std::shared_ptr<Parameter> orientation;
  std::shared_ptr<Parameter> barCount;
  std::shared_ptr<Parameter> barWidth;
  /* The gap between neighbours, added to barWidth to get the distance from one bar's start to the
     next. */
  std::shared_ptr<Parameter> barSpacing;
  std::shared_ptr<Parameter> fillColor;
  std::shared_ptr<WaveformOscillator> barCountOscillator;
  std::shared_ptr<WaveformOscillator> barWidthOscillator;
  std::shared_ptr<WaveformOscillator> barSpacingOscillator;
};

/*
 * Holds an audio switch and three floats for the colour wheel. The constructor creates them, wraps
 * the three floats in oscillators, lists both sets, then loads the JSON and registers.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class ColorWheelSettings : public ShaderSettings {
public:
  ColorWheelSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "ColorWheel"),
        enableAudio(std::make_shared<Parameter>("Enable Audio", 0.5f, 0.0f, 1.0f)),
        amount(std::make_shared<Parameter>("Amount", 1.0f, 0.0f, 5.0f)),
        ballDistance(std::make_shared<Parameter>("Ball Distance", 1.0f, 0.0f, 5.0f)),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 5.0f)),
        amountOscillator(std::make_shared<WaveformOscillator>(amount)),
        ballDistanceOscillator(std::make_shared<WaveformOscillator>(ballDistance)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)) {
    parameters = {enableAudio, amount, ballDistance, speed};
    // The switch has no oscillator, so this list is one shorter.
    oscillators = {amountOscillator, ballDistanceOscillator, speedOscillator};
    load(j);
    registerParameters();
  }

  // A float shown as a checkbox; its bool copy (true for the default 0.5) lets the spectrum in.
  std::shared_ptr<Parameter> enableAudio;
  // Counts only while audio is let in; otherwise the shader sends 1 in its place.
  std::shared_ptr<Parameter> amount;
  std::shared_ptr<Parameter> ballDistance;
  // Multiplies the time.
  std::shared_ptr<Parameter> speed;
  // Must stay below the parameters, which have to exist before the oscillators that take them.
  std::shared_ptr<WaveformOscillator> amountOscillator;
  std::shared_ptr<WaveformOscillator> ballDistanceOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
};

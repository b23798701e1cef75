/*
 * Holds three floats for the breathing pattern, each with its own oscillator. The constructor
 * hands both lists and the JSON to listParameters in one call.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class BreatheSettings : public ShaderSettings {
public:
  BreatheSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Breathe"),
        zoom(std::make_shared<Parameter>("Zoom", 1.0f, 0.1f, 2.0f)),
        warpSpeed(std::make_shared<Parameter>("Warp Speed", 1.0f, 0.1f, 30.0f)),
        colorShift(std::make_shared<Parameter>("Color Shift", 0.0f, -1.0f, 1.0f)),
        zoomOscillator(std::make_shared<WaveformOscillator>(zoom)),
        warpSpeedOscillator(std::make_shared<WaveformOscillator>(warpSpeed)),
        colorShiftOscillator(std::make_shared<WaveformOscillator>(colorShift)) {
    // The two lists keep the same order, each oscillator at the place of the parameter it wraps.
    listParameters({zoom, warpSpeed, colorShift}, {zoomOscillator, warpSpeedOscillator, colorShiftOscillator}, j);
  }

  // Sent as "pulseIntensity": how deep each breath goes.
  std::shared_ptr<Parameter> zoom;
  std::shared_ptr<Parameter> warpSpeed;
  std::shared_ptr<Parameter> colorShift;
  // Keep the oscillators below the parameters: members are built in declaration order, and each
  // one here takes a parameter already made.
  std::shared_ptr<WaveformOscillator> zoomOscillator;
  std::shared_ptr<WaveformOscillator> warpSpeedOscillator;
  std::shared_ptr<WaveformOscillator> colorShiftOscillator;
};

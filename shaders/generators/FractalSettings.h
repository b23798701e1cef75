/*
 * Holds one zoom value and the oscillator built on it, under a name chosen by the caller.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class FractalSettings : public ShaderSettings {
public:
  FractalSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        zoom(std::make_shared<Parameter>("zoom", 1.0f, 1.0f, 5.0f)),
        zoomOscillator(std::make_shared<WaveformOscillator>(zoom)) {
    // Takes both lists and the JSON in one call, so no load or registration follows.
    listParameters({zoom}, {zoomOscillator}, j);
  }

  // From 1: the panel cannot zoom out past the whole set.
  std::shared_ptr<Parameter> zoom;
  std::shared_ptr<WaveformOscillator> zoomOscillator;
};

/*
 * Holds two floats, a tint and a warp, each with an oscillator, and hands them with the JSON to
 * listParameters.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// "Warp" follows the audio.
class ChromeGrillSettings : public ShaderSettings {
public:
  ChromeGrillSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "ChromeGrill"),
        color(std::make_shared<Parameter>("Color", 0.5f, 0.0f, 1.0f)),
        warp(std::make_shared<Parameter>("Warp", 0.2f, 0.0f, 3.0f)),
        colorOscillator(std::make_shared<WaveformOscillator>(color)),
        warpOscillator(std::make_shared<WaveformOscillator>(warp)) {
    // Set before listParameters, which receives the JSON.
    audioReactiveParameter = warp;
    listParameters({color, warp}, {colorOscillator, warpOscillator}, j);
  }

  // A float: the tint of the chrome.
  std::shared_ptr<Parameter> color;
  std::shared_ptr<Parameter> warp;
  // Built from the parameters above, so they must stay declared after them.
  std::shared_ptr<WaveformOscillator> colorOscillator;
  std::shared_ptr<WaveformOscillator> warpOscillator;
};

/*
 * Holds the number, length and speed of the circle trails; the shader reads them while drawing,
 * with no uniforms involved. The defaults give 10 trails of 120 circles, 1200 in a frame.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class FullHouseSettings : public ShaderSettings {
public:
  FullHouseSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "FullHouse"),
        count(std::make_shared<Parameter>("Count", 10.0f, 0.0f, 100.0f)),
        length(std::make_shared<Parameter>("Length", 120.0f, 10.0f, 300.0f)),
        speed(std::make_shared<Parameter>("Speed", 50.0f, 0.0f, 500.0f)),
        countOscillator(std::make_shared<WaveformOscillator>(count)),
        lengthOscillator(std::make_shared<WaveformOscillator>(length)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)) {
    // Both lists and the audio choice are set before load and registerParameters run.
    parameters = {count, length, speed};
    oscillators = {countOscillator, lengthOscillator, speedOscillator};
    // Length is the value offered to audio, sharing its pointer with the list above.
    audioReactiveParameter = length;
    load(j);
    registerParameters();
  }

  // Its int copy is the number of trails.
  std::shared_ptr<Parameter> count;
  // Circles per trail.
  std::shared_ptr<Parameter> length;
  // How fast the trails walk through the noise.
  std::shared_ptr<Parameter> speed;
  // Listed with the others, though the panel's count row is drawn without it.
  std::shared_ptr<WaveformOscillator> countOscillator;
  std::shared_ptr<WaveformOscillator> lengthOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
};

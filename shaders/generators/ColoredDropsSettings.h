/*
 * Holds the values behind the drops generator: three ranged floats, each with its own oscillator,
 * and two parameters used for their colour alone. The constructor builds the parameters, then the
 * oscillators on top of them, gives the colours their defaults, fills the lists and finally loads
 * and registers. ColoredDropsShader reads the members for its rows and uniforms.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class ColoredDropsSettings : public ShaderSettings {
public:
  ColoredDropsSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Colored Drops"),
        zoom(std::make_shared<Parameter>("Zoom", 1.0f, 0.1f, 10.0f)),
        brightness(std::make_shared<Parameter>("Brightness", 1.0f, 0.0f, 2.0f)),
        speed(std::make_shared<Parameter>("Speed", 0.5f, 0.0f, 2.0f)),
        color1(std::make_shared<Parameter>("Color 1", 0.0f, ParameterType_Float)),
        color2(std::make_shared<Parameter>("Color 2", 0.0f, ParameterType_Float)),
        zoomOscillator(std::make_shared<WaveformOscillator>(zoom)),
        brightnessOscillator(std::make_shared<WaveformOscillator>(brightness)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)) {
    // Plain parameters carrying a colour; set before loading, so a saved colour wins.
    color1->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{0.6f, 0.0f, 1.0f, 1.0f});
    color2->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f});
    parameters = {zoom, brightness, speed, color1, color2};
    oscillators = {zoomOscillator, brightnessOscillator, speedOscillator};
    // Runs once both lists are filled, since load and registerParameters are given no list and
    // work from the members.
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> zoom;
  std::shared_ptr<Parameter> brightness;
  // Multiplies the time.
  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> color1;
  std::shared_ptr<Parameter> color2;
  // Declared below the parameters because members initialise in declaration order; above them, it
  // would be built from a pointer not yet constructed.
  std::shared_ptr<WaveformOscillator> zoomOscillator;
  std::shared_ptr<WaveformOscillator> brightnessOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
};

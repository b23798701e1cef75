/*
 * Builds a spiral node's two colours, two sliders and their oscillators, then loads the saved
 * values and registers the parameters.
 */
#include "shaders/generators/SpiralSettings.h"

SpiralSettings::SpiralSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Spiral"),
      mainColor(std::make_shared<Parameter>("Main Color", 1.0f, -1.0f, 2.0f)),
      secondaryColor(std::make_shared<Parameter>("Secondary Color", 1.0f, -1.0f, 2.0f)),
      speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 5.0f)),
      size(std::make_shared<Parameter>("Size", 2.5f, 0.1f, 10.0f)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)),
      sizeOscillator(std::make_shared<WaveformOscillator>(size)) {
  // The colour is a separate RGBA array: the 1.0 given to the Parameter constructor above does not
  // set it.
  mainColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{1, 1, 1, 1});
  secondaryColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{0, 0, 0, 1});
  // Filled before load, which is given only the JSON and has to find its targets through the
  // lists.
  parameters = {speed, size};
  oscillators = {speedOscillator, sizeOscillator};
  load(j);
  registerParameters();
}

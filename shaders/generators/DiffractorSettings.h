/*
 * Holds the diffraction values and three colour channels as separate parameters. Spacing, speed,
 * scale and scramble have oscillators; count and the channels do not. The constructor fills both
 * lists before loading and registering, and DiffractorShader reads the members for its rows and
 * uniforms.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class DiffractorSettings : public ShaderSettings {
public:
  DiffractorSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Diffractor"),
        spacing(std::make_shared<Parameter>("Spacing", 0.2f, 0.0f, 1.0f)),
        speed(std::make_shared<Parameter>("Speed", 5.0f, 0.0f, 10.0f)),
        scale(std::make_shared<Parameter>("Scale", 1.0f, 0.1f, 10.0f)),
        count(std::make_shared<Parameter>("Count", 5, 1, 10)),
        scramble(std::make_shared<Parameter>("Scramble", 0.5f, 0.0f, 1.0f)),
        red(std::make_shared<Parameter>("Red", 1.0f, 0.0f, 1.0f)),
        green(std::make_shared<Parameter>("Green", 1.0f, 0.0f, 1.0f)),
        blue(std::make_shared<Parameter>("Blue", 1.0f, 0.0f, 1.0f)),
        spacingOscillator(std::make_shared<WaveformOscillator>(spacing)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        scaleOscillator(std::make_shared<WaveformOscillator>(scale)),
        scrambleOscillator(std::make_shared<WaveformOscillator>(scramble)) {
    parameters = {spacing, speed, scale, count, scramble, red, green, blue};
    oscillators = {spacingOscillator, speedOscillator, scaleOscillator, scrambleOscillator};
    // Follows the list assignments because it is given just the JSON: a parameter left out of the
    // lists would keep its default, such as 0.2 for "Spacing", whatever was saved.
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> spacing;
  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> scale;
  // A float parameter shown as an int row and sent as its int copy.
  std::shared_ptr<Parameter> count;
  std::shared_ptr<Parameter> scramble;
  std::shared_ptr<Parameter> red;
  std::shared_ptr<Parameter> green;
  std::shared_ptr<Parameter> blue;
  // Built from spacing, so it must stay declared below it; initialisation follows declaration
  // order.
  std::shared_ptr<WaveformOscillator> spacingOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> scaleOscillator;
  std::shared_ptr<WaveformOscillator> scrambleOscillator;
};

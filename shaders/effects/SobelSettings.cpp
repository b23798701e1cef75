/*
 * Builds the edge tolerance and width with their oscillators, and picks tolerance as the
 * audio-reactive one. Width starts at 1, its minimum; tolerance may go down to 0.
 */
#include "shaders/effects/SobelSettings.h"

SobelSettings::SobelSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      tolerance(std::make_shared<Parameter>("Tolerance", 1.0f, 0.0f, 5.0f)),
      width(std::make_shared<Parameter>("Width", 1.0f, 1.0f, 10.0f)),
      toleranceOscillator(std::make_shared<WaveformOscillator>(tolerance)),
      widthOscillator(std::make_shared<WaveformOscillator>(width)) {
  audioReactiveParameter = tolerance;
  listParameters({tolerance, width}, {toleranceOscillator, widthOscillator}, j);
}

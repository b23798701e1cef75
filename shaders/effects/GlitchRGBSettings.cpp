/*
 * Creates the RGB glitch's amplitude, speed and texture parameters and registers them; texture
 * alone has no oscillator.
 */
#include "shaders/effects/GlitchRGBSettings.h"

GlitchRGBSettings::GlitchRGBSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "GlitchRGB"),
      amplitude(std::make_shared<Parameter>("Amplitude", 0.1f, 0.0f, 1.0f)),
      speed(std::make_shared<Parameter>("Speed", 0.1f, 0.0f, 1.0f)),
      texture(std::make_shared<Parameter>("Texture", 0.0f, 0.0f, 1000.0f)),
      amplitudeOscillator(std::make_shared<WaveformOscillator>(amplitude)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)) {
  // Asks the JSON itself, since a texture value of 0 could be either the default or a saved
  // choice.
  textureSaved = holdsParameter(j, "Texture");
  listParameters({amplitude, speed, texture}, {amplitudeOscillator, speedOscillator}, j);
}

/*
 * Builds the four numbers of the film look, with an oscillator on each.
 */
#include "shaders/effects/StrawberryWineSettings.h"

// Red Intensity runs from 0 to 2 and starts at 1; the other three run from 0 to 1 and start at
// 0.5, so the defaults sit mid-range.
StrawberryWineSettings::StrawberryWineSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "StrawberryWine"),
      shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
      colorDesaturation(std::make_shared<Parameter>("Color Desaturation", 0.5f, 0.0f, 1.0f)),
      channelMix(std::make_shared<Parameter>("Channel Mix", 0.5f, 0.0f, 1.0f)),
      redIntensity(std::make_shared<Parameter>("Red Intensity", 1.0f, 0.0f, 2.0f)),
      shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)),
      colorDesaturationOscillator(std::make_shared<WaveformOscillator>(colorDesaturation)),
      channelMixOscillator(std::make_shared<WaveformOscillator>(channelMix)),
      redIntensityOscillator(std::make_shared<WaveformOscillator>(redIntensity)) {
  // The oscillators are listed in the same order as the parameters they were built on.
  listParameters({shaderValue, colorDesaturation, channelMix, redIntensity},
                 {shaderValueOscillator, colorDesaturationOscillator, channelMixOscillator, redIntensityOscillator}, j);
}

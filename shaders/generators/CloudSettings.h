/*
 * Holds the seven floats that shape the sky, each with its own oscillator. The constructor creates
 * the parameters with defaults and ranges, wraps them, and passes both lists and the JSON to
 * listParameters. Six are sent to the program as uniforms; the speed acts on the clock instead.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class CloudSettings : public ShaderSettings {
public:
  CloudSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 2.0f)),
        cloudScale(std::make_shared<Parameter>("Cloud Scale", 1.1f, 0.1f, 5.0f)),
        cloudDark(std::make_shared<Parameter>("Cloud Dark", 0.5f, 0.0f, 1.0f)),
        cloudLight(std::make_shared<Parameter>("Cloud Light", 0.3f, 0.0f, 1.0f)),
        cloudCover(std::make_shared<Parameter>("Cloud Cover", 0.2f, 0.0f, 1.0f)),
        cloudAlpha(std::make_shared<Parameter>("Cloud Alpha", 8.0f, 0.0f, 20.0f)),
        skyTint(std::make_shared<Parameter>("Sky Tint", 0.5f, 0.0f, 1.0f)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        cloudScaleOscillator(std::make_shared<WaveformOscillator>(cloudScale)),
        cloudDarkOscillator(std::make_shared<WaveformOscillator>(cloudDark)),
        cloudLightOscillator(std::make_shared<WaveformOscillator>(cloudLight)),
        cloudCoverOscillator(std::make_shared<WaveformOscillator>(cloudCover)),
        cloudAlphaOscillator(std::make_shared<WaveformOscillator>(cloudAlpha)),
        skyTintOscillator(std::make_shared<WaveformOscillator>(skyTint)) {
    // Both lists follow one order, parameter by parameter. A new setting needs an entry in each,
    // as well as a uniform in the shader if the program is to see it.
    listParameters({speed, cloudScale, cloudDark, cloudLight, cloudCover, cloudAlpha, skyTint},
                   {speedOscillator, cloudScaleOscillator, cloudDarkOscillator, cloudLightOscillator,
                    cloudCoverOscillator, cloudAlphaOscillator, skyTintOscillator},
                   j);
  }

  // Scales the clock.
  std::shared_ptr<Parameter> speed;
  // Starts at 0.1, not 0, unlike the other ranges here.
  std::shared_ptr<Parameter> cloudScale;
  std::shared_ptr<Parameter> cloudDark;
  std::shared_ptr<Parameter> cloudLight;
  std::shared_ptr<Parameter> cloudCover;
  // Reaches 20, where the dark, light, cover and tint settings stop at 1.
  std::shared_ptr<Parameter> cloudAlpha;
  std::shared_ptr<Parameter> skyTint;
  // Each oscillator is given its parameter at construction, and members are built in declaration
  // order, so this block has to follow the parameters.
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> cloudScaleOscillator;
  std::shared_ptr<WaveformOscillator> cloudDarkOscillator;
  std::shared_ptr<WaveformOscillator> cloudLightOscillator;
  std::shared_ptr<WaveformOscillator> cloudCoverOscillator;
  std::shared_ptr<WaveformOscillator> cloudAlphaOscillator;
  std::shared_ptr<WaveformOscillator> skyTintOscillator;
};

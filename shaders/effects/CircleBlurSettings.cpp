/*
 * Builds eight parameters and an oscillator for each of them, then hands both lists to
 * listParameters with the JSON. Strength-like values run from 0 to 1, while the blur radius stops
 * at 0.2 and the rotation at 6.28.
 */
#include "shaders/effects/CircleBlurSettings.h"

// The id is moved into the base, but j is not, because listParameters needs it again in the body.
// Each oscillator is constructed from a parameter that must already exist by then.
CircleBlurSettings::CircleBlurSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "CircleBlur"),
      shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
      blurRadius(std::make_shared<Parameter>("Blur Radius", 0.05f, 0.0f, 0.2f)),
      channelSeparation(std::make_shared<Parameter>("Channel Separation", 1.0f, 0.0f, 1.0f)),
      threshold(std::make_shared<Parameter>("Threshold", 0.35f, 0.0f, 1.0f)),
      rotation(std::make_shared<Parameter>("Rotation", 0.0f, 0.0f, 6.28f)),
      spiral(std::make_shared<Parameter>("Spiral", 0.0f, 0.0f, 1.0f)),
      hueShift(std::make_shared<Parameter>("Hue Shift", 0.0f, 0.0f, 1.0f)),
      chromaticStrength(std::make_shared<Parameter>("Chromatic Strength", 1.0f, 0.0f, 1.0f)),
      shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)),
      blurRadiusOscillator(std::make_shared<WaveformOscillator>(blurRadius)),
      channelSeparationOscillator(std::make_shared<WaveformOscillator>(channelSeparation)),
      thresholdOscillator(std::make_shared<WaveformOscillator>(threshold)),
      rotationOscillator(std::make_shared<WaveformOscillator>(rotation)),
      spiralOscillator(std::make_shared<WaveformOscillator>(spiral)),
      hueShiftOscillator(std::make_shared<WaveformOscillator>(hueShift)),
      chromaticStrengthOscillator(std::make_shared<WaveformOscillator>(chromaticStrength)) {
  // Both lists keep the same order, parameter by parameter; a new setting needs an entry in each
  // if it has an oscillator.
  listParameters({shaderValue, blurRadius, channelSeparation, threshold, rotation, spiral, hueShift, chromaticStrength},
                 {shaderValueOscillator, blurRadiusOscillator, channelSeparationOscillator, thresholdOscillator,
                  rotationOscillator, spiralOscillator, hueShiftOscillator, chromaticStrengthOscillator},
                 j);
}

/*
 * Builds the three CircleMix parameters, wraps each in an oscillator and hands both lists to the
 * base together with the JSON.
 */
#include "shaders/effects/CircleMixSettings.h"

CircleMixSettings::CircleMixSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "CircleMix"),
      radius(std::make_shared<Parameter>("radius", 0.5f, 0.0f, 1.0f)),
      warp(std::make_shared<Parameter>("warp", 1.0f, 0.0f, 2.0f)),
      feather(std::make_shared<Parameter>("feather", 0.1f, 0.0f, 1.0f)),
      radiusOscillator(std::make_shared<WaveformOscillator>(radius)),
      warpOscillator(std::make_shared<WaveformOscillator>(warp)),
      featherOscillator(std::make_shared<WaveformOscillator>(feather)) {
  // j is read again here, which is why the base above receives it without std::move.
  listParameters({radius, warp, feather}, {radiusOscillator, warpOscillator, featherOscillator}, j);
}

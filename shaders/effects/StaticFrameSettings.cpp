/*
 * Builds the fixed line's position, width and angle, with an oscillator on each.
 */
#include "shaders/effects/StaticFrameSettings.h"

// Position is a share from 0 to 1 and starts halfway. The angle ends at pi, half a turn, where the
// line has its first direction again.
StaticFrameSettings::StaticFrameSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      position(std::make_shared<Parameter>("Position", 0.5f, 0.0f, 1.0f)),
      lineWidth(std::make_shared<Parameter>("Line Width", 10.0f, 0.0f, 50.0f)),
      angle(std::make_shared<Parameter>("Angle", 0.0f, 0.0f, 3.141592653589793f)),
      positionOscillator(std::make_shared<WaveformOscillator>(position)),
      lineWidthOscillator(std::make_shared<WaveformOscillator>(lineWidth)),
      angleOscillator(std::make_shared<WaveformOscillator>(angle)) {
  listParameters({position, lineWidth, angle}, {positionOscillator, lineWidthOscillator, angleOscillator}, j);
}

/*
 * Builds the four numbers of the dividing line, with an oscillator on each, and lists both sets in
 * the same order.
 */
#include "shaders/effects/SlidingFrameSettings.h"

// The angle ends at pi, half a turn in radians, where a line has its first direction again. Speed
// starts at its minimum of 0, and position starts at 300 within 0 to 1920.
SlidingFrameSettings::SlidingFrameSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      speed(std::make_shared<Parameter>("Speed", 0.0f, 0.0f, 500.0f)),
      lineWidth(std::make_shared<Parameter>("Line Width", 10.0f, 0.0f, 50.0f)),
      angle(std::make_shared<Parameter>("Angle", 0.0f, 0.0f, 3.141592653589793f)),
      position(std::make_shared<Parameter>("Position", 300.0f, 0.0f, 1920.0f)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)),
      lineWidthOscillator(std::make_shared<WaveformOscillator>(lineWidth)),
      angleOscillator(std::make_shared<WaveformOscillator>(angle)),
      positionOscillator(std::make_shared<WaveformOscillator>(position)) {
  listParameters({speed, lineWidth, angle, position}, {speedOscillator, lineWidthOscillator, angleOscillator, positionOscillator}, j);
}

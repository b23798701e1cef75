/*
 * Builds the values that drive the switching and lists them without oscillators. They start in
 * timed mode, 4 s per input plus a 1 s fade; "Output" may go up to 100, as the shader wraps it to
 * the inputs present.
 */
#include "shaders/effects/SwitcherSettings.h"

SwitcherSettings::SwitcherSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Switcher"),
      output(std::make_shared<Parameter>("Output", 0.0f, 0.0f, 100.0f)),
      length(std::make_shared<Parameter>("Length", 4.0f, 0.0f, 10.0f)),
      transitionDuration(std::make_shared<Parameter>("Transition Duration", 1.0f, 0.0f, 5.0f)),
      beatMode(std::make_shared<Parameter>("Beat Mode", 0.0f, 0.0f, 1.0f)),
      beatsPerSwitch(std::make_shared<Parameter>("Beats Per Switch", 1.0f, 1.0f, 8.0f)) {
  listParameters({output, length, transitionDuration, beatMode, beatsPerSwitch}, {}, j);
}

/*
 * Sets up the mirror mode and two offsets, then fills the base's lists by hand before loading and
 * registering. The mode has no oscillator.
 */
#include "shaders/effects/MirrorSettings.h"

MirrorSettings::MirrorSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      offsetX(std::make_shared<Parameter>("Offset X", 0.0f, 0.0f, 1.0f)),
      offsetY(std::make_shared<Parameter>("Offset Y", 0.0f, 0.0f, 1.0f)),
      // The range spans all four choices, so a driven or MIDI-mapped value can reach "Y Only".
      mirrorType(std::make_shared<Parameter>("Mirror Type", 0.0f, 0.0f, 3.0f, ParameterType_Selector)),
      offsetXOscillator(std::make_shared<WaveformOscillator>(offsetX)),
      offsetYOscillator(std::make_shared<WaveformOscillator>(offsetY)) {
  // The position in this list is the mode number that MirrorShader switches on, so reordering it
  // changes what saved nodes do.
  mirrorType->options = {"X / Y Locked", "X / Y Separate", "X Only", "Y Only"};
  parameters = {mirrorType, offsetX, offsetY};
  oscillators = {offsetXOscillator, offsetYOscillator};
  audioReactiveParameter = offsetX;
  // Comes after the lists are filled, so the saved values have somewhere to go.
  load(j);
  registerParameters();
}

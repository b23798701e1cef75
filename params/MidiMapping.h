#pragma once
#include <string>

// One MIDI binding: the messages with this descriptor drive the Parameter with this id.
struct MidiMapping {
  std::string paramId;
  std::string descriptor;
};

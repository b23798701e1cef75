#pragma once
#include <string>

// Told when a MIDI port appears or vanishes; isNetwork marks a network session port.
// RtMidi reports no such changes, so nothing calls these on this platform.
class ofxMidiConnectionListener {
public:
  virtual ~ofxMidiConnectionListener() = default;
  virtual void midiInputAdded(std::string name, bool isNetwork) = 0;
  virtual void midiInputRemoved(std::string name, bool isNetwork) = 0;
  virtual void midiOutputAdded(std::string name, bool isNetwork) = 0;
  virtual void midiOutputRemoved(std::string name, bool isNetwork) = 0;
};

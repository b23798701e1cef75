#pragma once
#include "ofxMidiBackend.h"

#include <memory>

class RtMidiIn;
class RtMidiOut;

// The system's MIDI ports through RtMidi (the ALSA sequencer on Linux).
class RtMidiBackend : public ofxMidiBackend {
public:
  // Throws std::runtime_error with RtMidi's text when no MIDI service can be reached.
  RtMidiBackend(Direction direction, const std::string &clientName);
  ~RtMidiBackend() override;

  unsigned int getPortCount() override;
  std::string getPortName(unsigned int port) override;
  bool openPort(unsigned int port, Receiver receiver) override;
  void closePort() override;

private:
  std::unique_ptr<RtMidiIn> in;
  std::unique_ptr<RtMidiOut> out;
  Receiver receiver;
};

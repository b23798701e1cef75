#pragma once
#include "ofxMidiBackend.h"

#include <mutex>
#include <string>
#include <vector>

// Stands in for the system's MIDI ports while it lives: ofxMidiIn and ofxMidiOut see the
// port names below, and send() delivers a message to the inputs open on a port, on the
// calling thread, as a receive thread would.
class FakeMidiPorts {
public:
  FakeMidiPorts();
  ~FakeMidiPorts();
  FakeMidiPorts(const FakeMidiPorts &) = delete;
  FakeMidiPorts &operator=(const FakeMidiPorts &) = delete;

  void setInputs(std::vector<std::string> names);
  void setOutputs(std::vector<std::string> names);
  // Connections then fail the way they do on a machine without a MIDI service.
  void setUnavailable(bool unavailable);
  // Number of connections of each direction currently open.
  int openInputs();
  int openOutputs();
  void send(const std::string &portName, const std::vector<unsigned char> &bytes, double deltaSeconds = 0.0);

  struct Connection;

private:
  friend struct Connection;
  std::mutex mutex;
  std::vector<std::string> inputNames, outputNames;
  bool unavailable = false;
  std::vector<Connection *> connections;
};

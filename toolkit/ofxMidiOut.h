/*
 * Lists and opens output ports through the shared port class, whose default receiver is empty, so
 * no messages are delivered here.
 */
#pragma once
#include "ofxMidiPort.h"

// One MIDI output port.
class ofxMidiOut : public ofxMidiPort {
public:
  explicit ofxMidiOut(const std::string &clientName = "ofxMidiOut Client")
      : ofxMidiPort(ofxMidiBackend::Direction::Out, clientName, "ofxMidiOut") {}

  void listOutPorts() { listPorts(); }
  unsigned int getNumOutPorts() { return backend->getPortCount(); }
  std::string getOutPortName(unsigned int port) { return backend->getPortName(port); }
};

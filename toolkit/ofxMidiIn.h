#pragma once
#include "ofxMidiListener.h"
#include "ofxMidiPort.h"

#include <mutex>
#include <vector>

// One MIDI input port. Its messages reach the added listeners on the backend's receive thread.
class ofxMidiIn : public ofxMidiPort {
public:
  explicit ofxMidiIn(const std::string &clientName = "ofxMidiIn Client");
  ~ofxMidiIn() override;

  void listInPorts() { listPorts(); }
  unsigned int getNumInPorts() { return backend->getPortCount(); }
  std::string getInPortName(unsigned int port) { return backend->getPortName(port); }

  void addListener(ofxMidiListener *listener);
  void removeListener(ofxMidiListener *listener);

protected:
  ofxMidiBackend::Receiver receiver() override;

private:
  std::mutex listenersMutex;
  std::vector<ofxMidiListener *> listeners;
};

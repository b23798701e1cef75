/*
 * Keeps at most one port open on a connection that lives as long as the object, with the open
 * flag, number and name following its state. Opening by name looks up the number and goes through
 * the numeric overload.
 */
#include "ofxMidiPort.h"

#include "ofLog.h"

ofxMidiPort::ofxMidiPort(ofxMidiBackend::Direction direction, const std::string &clientName, std::string logModule)
    : backend(ofxMidiBackend::create(direction, clientName)), logModule(std::move(logModule)) {}

// A derived class's members are gone by now, so ofxMidiIn closes in its own destructor and this
// call then returns at once.
ofxMidiPort::~ofxMidiPort() { closePort(); }

void ofxMidiPort::listPorts() {
  unsigned int count = backend->getPortCount();
  ofLogNotice(logModule) << count << " ports available";
  for (unsigned int i = 0; i < count; i++) ofLogNotice(logModule) << i << ": " << backend->getPortName(i);
}

bool ofxMidiPort::openPort(unsigned int port) {
  // Stops the old port's callbacks before the number and name they read are rewritten.
  closePort();
  // Set before the port opens: an input's receive thread reads them for every message.
  portNumber = static_cast<int>(port);
  portName = backend->getPortName(port);
  open = backend->openPort(port, receiver());
  if (!open) {
    ofLogError(logModule) << "couldn't open port " << port;
    portNumber = -1;
    portName.clear();
  }
  return open;
}

bool ofxMidiPort::openPort(const std::string &deviceName) {
  unsigned int count = backend->getPortCount();
  // The first exact match wins when ports share a name.
  for (unsigned int i = 0; i < count; i++)
    if (backend->getPortName(i) == deviceName) return openPort(i);
  ofLogError(logModule) << "port \"" << deviceName << "\" is not available";
  return false;
}

void ofxMidiPort::closePort() {
  if (!open) return;
  // Must come before the resets below, for the same reason as in openPort.
  backend->closePort();
  open = false;
  portNumber = -1;
  portName.clear();
}

/*
 * Turns the raw bytes that arrive on the backend's receive thread into parsed messages and passes
 * them to the registered listeners, with one mutex guarding the list.
 */
#include "ofxMidiIn.h"

#include <algorithm>

ofxMidiIn::ofxMidiIn(const std::string &clientName)
    : ofxMidiPort(ofxMidiBackend::Direction::In, clientName, "ofxMidiIn") {}

// The receive thread must stop before the listeners go.
ofxMidiIn::~ofxMidiIn() { closePort(); }

void ofxMidiIn::addListener(ofxMidiListener *listener) {
  std::lock_guard<std::mutex> lock(listenersMutex);
  listeners.push_back(listener);
}

void ofxMidiIn::removeListener(ofxMidiListener *listener) {
  std::lock_guard<std::mutex> lock(listenersMutex);
  // Removes every entry of the listener, even if it was added twice.
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

ofxMidiBackend::Receiver ofxMidiIn::receiver() {
  return [this](double deltaSeconds, const std::vector<unsigned char> &bytes) {
    ofxMidiMessage message(bytes);
    message.deltatime = deltaSeconds;
    message.portNum = getPort();
    message.portName = getName();
    // Held through the callbacks, so a listener is not called again once removeListener returns; a
    // callback must not add or remove listeners itself.
    std::lock_guard<std::mutex> lock(listenersMutex);
    for (ofxMidiListener *listener : listeners) listener->newMidiMessage(message);
  };
}

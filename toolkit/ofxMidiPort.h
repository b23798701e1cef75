#pragma once
#include "ofxMidiBackend.h"

#include <memory>
#include <string>

// What an input and an output share: one connection to the system and the port it opened.
class ofxMidiPort {
public:
  virtual ~ofxMidiPort();
  ofxMidiPort(const ofxMidiPort &) = delete;
  ofxMidiPort &operator=(const ofxMidiPort &) = delete;

  bool openPort(unsigned int port);
  bool openPort(const std::string &deviceName);
  void closePort();
  bool isOpen() const { return open; }
  // Number and name of the opened port (-1 and empty while closed).
  int getPort() const { return portNumber; }
  std::string getName() const { return portName; }

protected:
  // Throws std::runtime_error when the system has no MIDI service.
  ofxMidiPort(ofxMidiBackend::Direction direction, const std::string &clientName, std::string logModule);
  // Prints the number and the names of the available ports.
  void listPorts();
  // Where an opened input hands its messages; an output receives nothing.
  virtual ofxMidiBackend::Receiver receiver() { return nullptr; }

  std::unique_ptr<ofxMidiBackend> backend;

private:
  std::string logModule;
  bool open = false;
  int portNumber = -1;
  std::string portName;
};

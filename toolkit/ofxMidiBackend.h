#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One client's connection to the system's MIDI ports of one direction. ofxMidiIn and
// ofxMidiOut reach the ports only through it, so tests can put their own ports in place.
class ofxMidiBackend {
public:
  enum class Direction { In, Out };
  // Runs on the backend's receive thread: seconds since the previous message, the raw bytes.
  using Receiver = std::function<void(double, const std::vector<unsigned char> &)>;
  using Factory = std::function<std::unique_ptr<ofxMidiBackend>(Direction, const std::string &clientName)>;

  virtual ~ofxMidiBackend() = default;
  virtual unsigned int getPortCount() = 0;
  // Empty for a number that names no port.
  virtual std::string getPortName(unsigned int port) = 0;
  // Connects to a port; an input hands each of its messages to receiver. False when it fails.
  virtual bool openPort(unsigned int port, Receiver receiver) = 0;
  // Once this returns the receiver is not called any more.
  virtual void closePort() = 0;

  // A connection made by the current factory (RtMidi unless replaced). Throws
  // std::runtime_error when the system has no MIDI service.
  static std::unique_ptr<ofxMidiBackend> create(Direction direction, const std::string &clientName);
  // Replaces the factory; an empty one brings RtMidi back.
  static void setFactory(Factory factory);
};

/*
 * Replaces the MIDI backend with connections that read their port names from this object. Each
 * connection registers itself on construction and unregisters on destruction, so the open counts
 * and send() work from one list. One mutex guards the names, the list and each connection's open
 * port. Connections hold a plain reference to the object, so it must outlive them.
 */
#include "support/FakeMidiPorts.h"

#include <algorithm>
#include <stdexcept>

struct FakeMidiPorts::Connection : ofxMidiBackend {
  Connection(FakeMidiPorts &ports, Direction direction) : ports(ports), direction(direction) {
    std::lock_guard<std::mutex> lock(ports.mutex);
    ports.connections.push_back(this);
  }
  ~Connection() override {
    std::lock_guard<std::mutex> lock(ports.mutex);
    // Once this has run under the lock, send() can no longer reach the connection being destroyed.
    ports.connections.erase(std::find(ports.connections.begin(), ports.connections.end(), this));
  }
  // Called with ports.mutex held.
  const std::vector<std::string> &names() { return direction == Direction::In ? ports.inputNames : ports.outputNames; }

  unsigned int getPortCount() override {
    std::lock_guard<std::mutex> lock(ports.mutex);
    return static_cast<unsigned int>(names().size());
  }
  std::string getPortName(unsigned int port) override {
    std::lock_guard<std::mutex> lock(ports.mutex);
    // A port number past the end gives an empty name, as the list may have shrunk since the count
    // was read.
    return port < names().size() ? names()[port] : std::string();
  }
  bool openPort(unsigned int port, Receiver newReceiver) override {
    std::lock_guard<std::mutex> lock(ports.mutex);
    if (port >= names().size()) return false;
    // The name is kept rather than the number, so later changes to the port list do not redirect
    // an open connection. A non-empty name also marks the connection as open for the counts.
    openName = names()[port];
    receiver = std::move(newReceiver);
    return true;
  }
  void closePort() override {
    std::lock_guard<std::mutex> lock(ports.mutex);
    openName.clear();
    receiver = nullptr;
  }

  FakeMidiPorts &ports;
  Direction direction;
  std::string openName;
  Receiver receiver;
};

FakeMidiPorts::FakeMidiPorts() {
  ofxMidiBackend::setFactory([this](ofxMidiBackend::Direction direction, const std::string &) {
    {
      // Locked in a scope of its own: the Connection constructor takes the same mutex, so holding
      // it further would deadlock.
      std::lock_guard<std::mutex> lock(mutex);
      if (unavailable) throw std::runtime_error("no MIDI sequencer");
    }
    return std::unique_ptr<ofxMidiBackend>(new Connection(*this, direction));
  });
}

FakeMidiPorts::~FakeMidiPorts() { ofxMidiBackend::setFactory(nullptr); }

void FakeMidiPorts::setInputs(std::vector<std::string> names) {
  std::lock_guard<std::mutex> lock(mutex);
  inputNames = std::move(names);
}

void FakeMidiPorts::setOutputs(std::vector<std::string> names) {
  std::lock_guard<std::mutex> lock(mutex);
  outputNames = std::move(names);
}

void FakeMidiPorts::setUnavailable(bool value) {
  std::lock_guard<std::mutex> lock(mutex);
  unavailable = value;
}

int FakeMidiPorts::openInputs() {
  std::lock_guard<std::mutex> lock(mutex);
  return static_cast<int>(std::count_if(connections.begin(), connections.end(), [](Connection *c) {
    return c->direction == ofxMidiBackend::Direction::In && !c->openName.empty();
  }));
}

int FakeMidiPorts::openOutputs() {
  std::lock_guard<std::mutex> lock(mutex);
  return static_cast<int>(std::count_if(connections.begin(), connections.end(), [](Connection *c) {
    return c->direction == ofxMidiBackend::Direction::Out && !c->openName.empty();
  }));
}

void FakeMidiPorts::send(const std::string &portName, const std::vector<unsigned char> &bytes, double deltaSeconds) {
  // Held while the receivers run, so a closing port waits for a delivery in progress.
  std::lock_guard<std::mutex> lock(mutex);
  // Each connection open on the name gets the message, in order of creation. Output connections
  // are passed over when they were given no receiver. A receiver must not open, close or query
  // ports here, since the mutex is already held.
  for (Connection *connection : connections)
    if (connection->receiver && connection->openName == portName) connection->receiver(deltaSeconds, bytes);
}

#pragma once
#include "core/ConfigurableService.h"
#include "core/ServiceContext.h"
#include "ofxMidiConnectionListener.h"
#include "ofxMidiIn.h"
#include "ofxMidiListener.h"
#include "ofxMidiOut.h"
#include "params/MidiMapping.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class Parameter;

// The MIDI ports, MIDI learn and the bindings of MIDI messages to Parameters; its section
// is "midi". Messages arrive on the MIDI receive thread and are handed to the main thread,
// so everything but the message log is main-thread state and takes no lock.
class MidiService : public ofxMidiListener, public ofxMidiConnectionListener, public ConfigurableService, public ContextService<MidiService, ServiceStart::SetUp> {
public:
  // Tests make their own instances; the application uses getService.
  MidiService() = default;
  // Closes the ports first: their threads call back into the log and the bindings.
  ~MidiService() override;

  void setup();
  // Opens the ports on the first call, then does nothing.
  void update();
  // Opens every input (listened to) and every output port the system offers now.
  void openPorts();

  // Receive thread.
  void newMidiMessage(ofxMidiMessage &message) override;
  // Main thread: learns or applies a received message and logs it.
  void handleMessage(const ofxMidiMessage &message);

  void midiInputAdded(std::string name, bool isNetwork) override;
  void midiInputRemoved(std::string name, bool isNetwork) override;
  void midiOutputAdded(std::string name, bool isNetwork) override;
  void midiOutputRemoved(std::string name, bool isNetwork) override;

  nlohmann::json config() override;
  void loadConfig(nlohmann::json data) override;

  // Any thread: appends to the bounded message log.
  void logMessage(const std::string &text);
  // A copy of the message log, oldest first.
  std::vector<std::string> messageLog();

  // "port number:port name:status:channel:controller:$"
  static std::string descriptorForMessage(const ofxMidiMessage &message);
  // Empty when the text has fewer than five fields or a number field holds no integer. The name
  // may hold ":"; the terminator "$" may be missing.
  static std::optional<ofxMidiMessage> messageFromDescriptor(const std::string &descriptor);
  // The name without a trailing ALSA address (" 14:0").
  static std::string portNameWithoutAddress(const std::string &portName);
  // The binding a message drives: its exact descriptor, else a binding of the same port name
  // whose ALSA address or port number changed since it was made. Null when none.
  const MidiMapping *mappingForMessage(const ofxMidiMessage &message) const;

  void saveMapping(std::shared_ptr<Parameter> parameter, const std::string &descriptor);
  void applyMessage(const std::string &paramId, const ofxMidiMessage &message);
  void startLearning(std::shared_ptr<Parameter> parameter);
  void stopLearning();
  bool isLearning() const { return learnTarget != nullptr; }
  void removeMapping(std::shared_ptr<Parameter> parameter);
  bool hasMapping(const std::string &paramId) const;
  // Empty for an id without binding.
  std::string descriptorForParamId(const std::string &paramId) const;

  std::map<std::string, MidiMapping> descriptorMappings;
  std::map<std::string, MidiMapping> paramIdMappings;
  std::vector<std::unique_ptr<ofxMidiIn>> inputs;
  std::vector<std::unique_ptr<ofxMidiOut>> outputs;
  const int maxMessages = 100;
  bool portsOpened = false;
  // The Parameter the next message binds to; empty when not learning.
  std::shared_ptr<Parameter> learnTarget;

private:
  std::deque<std::string> messages;
  std::mutex messagesMutex;
};

#include "params/MidiService.h"

#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "core/TaskQueue.h"
#include "params/Parameter.h"
#include "params/ParameterService.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace {
const std::string InClientName = "ofxMidiIn Client";
const std::string OutClientName = "ofxMidiOut Client";

// A base-10 integer with an optional sign; reading stops at the first non-digit, as long as one digit was read.
std::optional<int> parseInteger(const std::string &text) {
  errno = 0;
  char *end = nullptr;
  long number = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE || number < INT_MIN || number > INT_MAX) return std::nullopt;
  return static_cast<int>(number);
}
} // namespace

MidiService::~MidiService() {
  inputs.clear();
  outputs.clear();
}

void MidiService::setup() {
  learnTarget.reset();
  portsOpened = false;
}

void MidiService::update() {
  if (portsOpened) return;
  openPorts();
  portsOpened = true;
}

void MidiService::openPorts() {
  learnTarget.reset();
  try {
    ofxMidiIn probeIn(InClientName);
    ofxMidiOut probeOut(OutClientName);
    probeIn.listInPorts();
    probeOut.listOutPorts();
    for (unsigned int i = 0; i < probeIn.getNumInPorts(); i++) {
      inputs.push_back(std::make_unique<ofxMidiIn>(InClientName));
      inputs.back()->addListener(this);
      inputs.back()->openPort(i);
    }
    for (unsigned int i = 0; i < probeOut.getNumOutPorts(); i++) {
      outputs.push_back(std::make_unique<ofxMidiOut>(OutClientName));
      outputs.back()->openPort(i);
    }
  } catch (const std::exception &error) {
    // Containers and machines without a MIDI service: the rest of the program runs on.
    ::logMessage("MIDI is unavailable, running without MIDI: %s", error.what());
  }
}

void MidiService::newMidiMessage(ofxMidiMessage &message) {
  // Learning and applying touch the bindings and the Parameters, which are the main thread's;
  // the task runs at the start of the next frame, before the render reads the values.
  mainThreadTasks().post([this, message] { handleMessage(message); });
}

void MidiService::handleMessage(const ofxMidiMessage &message) {
  std::string descriptor = descriptorForMessage(message);
  if (learnTarget) {
    saveMapping(learnTarget, descriptor);
    return;
  }
  if (const MidiMapping *mapping = mappingForMessage(message)) applyMessage(mapping->paramId, message);
  logMessage(message.toString());
}

void MidiService::midiInputAdded(std::string name, bool isNetwork) {
  logMessage("ofxMidi: input added: " + name + " network: " + std::to_string(isNetwork ? 1 : 0));
  auto input = std::make_unique<ofxMidiIn>(InClientName);
  input->openPort(name);
  input->addListener(this);
  inputs.push_back(std::move(input));
}

void MidiService::midiInputRemoved(std::string name, bool isNetwork) {
  logMessage("ofxMidi: input removed: " + name + " network: " + std::to_string(isNetwork ? 1 : 0) + "\n");
  auto input = std::find_if(inputs.begin(), inputs.end(), [&](const auto &in) { return in->getName() == name; });
  if (input == inputs.end()) return;
  (*input)->closePort();
  (*input)->removeListener(this);
  inputs.erase(input);
}

void MidiService::midiOutputAdded(std::string name, bool isNetwork) {
  logMessage("ofxMidi: output added: " + name + " network: " + std::to_string(isNetwork ? 1 : 0) + "\n");
  auto output = std::make_unique<ofxMidiOut>(OutClientName);
  output->openPort(name);
  outputs.push_back(std::move(output));
}

void MidiService::midiOutputRemoved(std::string name, bool isNetwork) {
  logMessage("ofxMidi: output removed: " + name + " network: " + std::to_string(isNetwork ? 1 : 0) + "\n");
  auto output = std::find_if(outputs.begin(), outputs.end(), [&](const auto &out) { return out->getName() == name; });
  if (output == outputs.end()) return;
  (*output)->closePort();
  outputs.erase(output);
}

void MidiService::logMessage(const std::string &text) {
  std::lock_guard<std::mutex> lock(messagesMutex);
  messages.push_back(text);
  while (static_cast<int>(messages.size()) > maxMessages) messages.pop_front();
}

std::vector<std::string> MidiService::messageLog() {
  std::lock_guard<std::mutex> lock(messagesMutex);
  return {messages.begin(), messages.end()};
}

std::string MidiService::descriptorForMessage(const ofxMidiMessage &message) {
  std::ostringstream text;
  text << message.portNum << ":" << message.portName << ":" << static_cast<int>(message.status) << ":"
       << message.channel << ":" << message.control << ":$";
  return text.str();
}

std::optional<ofxMidiMessage> MidiService::messageFromDescriptor(const std::string &descriptor) {
  // Port names hold ":" themselves on Linux ("Midi Through:Midi Through Port-0 14:0"): the port
  // number is the first field, status, channel and controller the last three before the "$",
  // and everything between is the name.
  std::string text = descriptor;
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, ":$") == 0) text.resize(text.size() - 2);
  auto nameStart = text.find(':');
  if (nameStart == std::string::npos) return std::nullopt;
  std::string numbers[3];
  auto end = text.size();
  for (int i = 2; i >= 0; i--) {
    auto colon = end == 0 ? std::string::npos : text.rfind(':', end - 1);
    if (colon == std::string::npos || colon <= nameStart) return std::nullopt;
    numbers[i] = text.substr(colon + 1, end - colon - 1);
    end = colon;
  }
  auto portNum = parseInteger(text.substr(0, nameStart));
  auto status = parseInteger(numbers[0]);
  auto channel = parseInteger(numbers[1]);
  auto control = parseInteger(numbers[2]);
  // A status is one byte: anything else names no message.
  if (!portNum || !status || !channel || !control || *status < 0 || *status > 0xFF) return std::nullopt;
  ofxMidiMessage message;
  message.portNum = *portNum;
  message.portName = text.substr(nameStart + 1, end - nameStart - 1);
  message.status = static_cast<MidiStatus>(*status);
  message.channel = *channel;
  message.control = *control;
  return message;
}

std::string MidiService::portNameWithoutAddress(const std::string &portName) {
  // ALSA ends a port's name with its "client:port" address, and the client number changes
  // when a device is plugged in again.
  auto digitsBefore = [&](size_t end) {
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(portName[start - 1]))) start--;
    return start < end ? start : std::string::npos;
  };
  size_t port = digitsBefore(portName.size());
  if (port == std::string::npos || port == 0 || portName[port - 1] != ':') return portName;
  size_t client = digitsBefore(port - 1);
  if (client == std::string::npos || client == 0 || portName[client - 1] != ' ') return portName;
  return portName.substr(0, client - 1);
}

const MidiMapping *MidiService::mappingForMessage(const ofxMidiMessage &message) const {
  auto exact = descriptorMappings.find(descriptorForMessage(message));
  if (exact != descriptorMappings.end()) return &exact->second;
  // The same device under a new address (and maybe another port number) still drives its bindings.
  std::string name = portNameWithoutAddress(message.portName);
  for (const auto &[descriptor, mapping] : descriptorMappings) {
    auto bound = messageFromDescriptor(descriptor);
    if (bound && bound->status == message.status && bound->channel == message.channel &&
        bound->control == message.control && portNameWithoutAddress(bound->portName) == name)
      return &mapping;
  }
  return nullptr;
}

void MidiService::saveMapping(std::shared_ptr<Parameter> parameter, const std::string &descriptor) {
  ::logMessage("Saving %s for %s", parameter->name.c_str(), descriptor.c_str());
  // One binding per descriptor and one per Parameter: the binding this replaces is dropped
  // from both maps, so removing either old side later cannot erase the new binding, and the
  // Parameter that lost the descriptor does not take it back from its stored settings.
  auto taken = descriptorMappings.find(descriptor);
  if (taken != descriptorMappings.end() && taken->second.paramId != parameter->paramId) {
    if (auto previous = ParameterService::getService()->parameterForId(taken->second.paramId))
      previous->midiDescriptor.clear();
    paramIdMappings.erase(taken->second.paramId);
  }
  auto own = paramIdMappings.find(parameter->paramId);
  if (own != paramIdMappings.end() && own->second.descriptor != descriptor) descriptorMappings.erase(own->second.descriptor);

  MidiMapping mapping{parameter->paramId, descriptor};
  parameter->midiDescriptor = descriptor;
  descriptorMappings[descriptor] = mapping;
  paramIdMappings[parameter->paramId] = mapping;
  ConfigService::getService()->saveConfig();
  learnTarget.reset();
}

void MidiService::applyMessage(const std::string &paramId, const ofxMidiMessage &message) {
  auto parameter = ParameterService::getService()->parameterForId(paramId);
  if (!parameter) {
    ::logMessage("Failed to get Parameter for MIDI message %s", descriptorForMessage(message).c_str());
    return;
  }
  if (parameter->type == ParameterType_Bool) {
    parameter->setBoolValue(!parameter->boolValue);
    return;
  }
  float t = static_cast<float>(message.value / (message.status == MIDI_PITCH_BEND ? 16383.0 : 127.0));
  float x = std::fma(t, parameter->max - parameter->min, parameter->min);
  // Song-position values run far past 127: keep every value inside the range (min wins when min > max).
  x = std::max(std::min(x, parameter->max), parameter->min);
  if (!parameter->options.empty()) {
    // A selector must name one of its options.
    parameter->setIntValue(std::clamp(static_cast<int>(x), 0, static_cast<int>(parameter->options.size()) - 1));
    return;
  }
  parameter->setValue(x);
}

void MidiService::startLearning(std::shared_ptr<Parameter> parameter) {
  ::logMessage("Starting to learn for %s", parameter->name.c_str());
  removeMapping(parameter);
  learnTarget = parameter;
}

void MidiService::stopLearning() { learnTarget.reset(); }

void MidiService::removeMapping(std::shared_ptr<Parameter> parameter) {
  auto mapping = paramIdMappings.find(parameter->paramId);
  if (mapping == paramIdMappings.end()) {
    ::logMessage("No need to remove %s", parameter->name.c_str());
    return;
  }
  descriptorMappings.erase(mapping->second.descriptor);
  paramIdMappings.erase(mapping);
  // The Parameter's own stored descriptor would bind it again on the next load.
  parameter->midiDescriptor.clear();
  ConfigService::getService()->saveConfig();
}

bool MidiService::hasMapping(const std::string &paramId) const { return paramIdMappings.count(paramId) > 0; }

std::string MidiService::descriptorForParamId(const std::string &paramId) const {
  auto mapping = paramIdMappings.find(paramId);
  return mapping == paramIdMappings.end() ? std::string() : mapping->second.descriptor;
}

nlohmann::json MidiService::config() {
  nlohmann::json section = nlohmann::json::object();
  for (const auto &[descriptor, mapping] : descriptorMappings) section[mapping.paramId] = mapping.descriptor;
  return section;
}

void MidiService::loadConfig(nlohmann::json data) {
  if (data.is_null()) return;
  // A section that is no object raises the JSON type error, which the configuration loader reports.
  for (const auto &[paramId, value] : data.get_ref<const nlohmann::json::object_t &>()) {
    auto parameter = ParameterService::getService()->parameterForId(paramId);
    if (!parameter) continue;
    auto message = value.is_string() ? messageFromDescriptor(value.get<std::string>()) : std::nullopt;
    if (!message) {
      ::logMessage("Skipping MIDI mapping of %s: malformed descriptor %s", paramId.c_str(), value.dump().c_str());
      ConfigService::getService()->noteLoadProblem();
      continue;
    }
    saveMapping(parameter, descriptorForMessage(*message));
  }
  ::logMessage("Loaded MIDI config.");
}

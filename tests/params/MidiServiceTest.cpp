/*
 * Checks how MIDI messages become parameter values and how bindings are learned, saved, restored
 * and removed. A binding ties a parameter id to a descriptor, a text built from port, status,
 * channel and controller, and an incoming message is matched through its own descriptor. Messages
 * that arrive on another thread are only queued; binding, applying and saving happen when the test
 * calls runMainThreadTasks. Tests that read the saved configuration or load through other classes
 * use the singleton service and remove their binding at the end; the others use an instance of
 * their own.
 */
#include "core/ConfigService.h"
#include "app/MainApp.h"
#include "params/MidiService.h"
#include "params/Parameter.h"
#include "params/ParameterService.h"
#include "params/Settings.h"
#include "support/FakeMidiPorts.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <rtmidi/RtMidi.h>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {
std::shared_ptr<Parameter> registered(const std::string &name, float value, float min, float max,
                                      ParameterType type = ParameterType_Float) {
  auto parameter = std::make_shared<Parameter>(name, value, min, max, type);
  ParameterService::getService()->addParameter(parameter);
  return parameter;
}

ofxMidiMessage received(std::vector<unsigned char> bytes, int port = 0, const std::string &portName = "Keys") {
  ofxMidiMessage message(bytes);
  message.portNum = port;
  message.portName = portName;
  return message;
}

// Hands a message to the service the way an input's receive thread does.
void receiveOnAnotherThread(MidiService &midi, ofxMidiMessage message) {
  // join() returns once the message has been handed over, so what follows sees a finished
  // delivery. The lambda is mutable because newMidiMessage takes the message as a non-const
  // reference.
  std::thread([&midi, message]() mutable { midi.newMidiMessage(message); }).join();
}

// Gives JSON null when there is no file yet; contains() is false on it, so a test can ask before
// the first save.
nlohmann::json savedConfig() {
  std::ifstream file(ConfigService::getService()->configPath());
  return file ? nlohmann::json::parse(file) : nlohmann::json();
}

// 0xB0 is Control Change on channel 1 and 7 is the controller number. The descriptor holds status
// 176, channel 1 and controller 7; the value is left out.
const std::vector<unsigned char> Controller7(unsigned char value) { return {0xB0, 7, value}; }
} // namespace

// Members are built in this order and destroyed in reverse: the temporary home is there before the
// app and outlives it, and midi goes away while the fake ports still exist.
class MidiServiceTest : public testing::Test {
protected:
  TempHome home;
  MainApp app{nullptr};
  FakeMidiPorts ports;
  MidiService midi;
};

// The status byte is split: 0x99 gives status 144 (0x90) and channel 9 + 1 = 10. The Control
// Change writes its controller number, while the note and the pitch bend write 0, so note 36 does
// not show. 0xF8 is a system message without a channel and writes channel 0.
TEST(MidiDescriptor, WritesPortStatusChannelAndControllerAndParsesBackToNormalForm) {
  EXPECT_EQ(MidiService::descriptorForMessage(received(Controller7(127))), "0:Keys:176:1:7:$");
  EXPECT_EQ(MidiService::descriptorForMessage(received({0x99, 36, 100}, 2, "Pads")), "2:Pads:144:10:0:$");
  EXPECT_EQ(MidiService::descriptorForMessage(received({0xE3, 0, 64})), "0:Keys:224:4:0:$");
  EXPECT_EQ(MidiService::descriptorForMessage(received({0xF8})), "0:Keys:248:0:0:$");
  EXPECT_EQ(MidiService::descriptorForMessage(received(Controller7(1), 1, "USB:Port 1")), "1:USB:Port 1:176:1:7:$");

  // Leading zeros, a plus sign, a missing $ and an empty port name are accepted. Writing the
  // parsed message again gives one spelling, which matters because incoming messages are looked up
  // by that text.
  const std::pair<std::string, std::string> normalised[] = {
      {"0:Keys:176:1:7:$", "0:Keys:176:1:7:$"},
      {"05:Keys:176:01:7:$", "5:Keys:176:1:7:$"},
      {"+3:Keys:+176:1:007:$", "3:Keys:176:1:7:$"},
      {"0::224:1:0:$", "0::224:1:0:$"},
      {"0:Keys:176:1:7", "0:Keys:176:1:7:$"},
  };
  for (const auto &[stored, expected] : normalised) {
    auto message = MidiService::messageFromDescriptor(stored);
    ASSERT_TRUE(message) << stored;
    EXPECT_EQ(MidiService::descriptorForMessage(*message), expected) << stored;
  }
  // A port name may contain colons, so the numbers are counted from the end. In the last entry
  // that makes 7 the controller, 1 the channel and 776 the status, which is above 255 and refused.
  // 99999999999 does not fit a 32-bit int.
  for (const std::string bad : {"", "0:Keys:176:1", "x:Keys:176:1:7:$", "0:Keys:cc:1:7:$", "0:Keys:176::7:$",
                                "0:Keys:176:1:99999999999:$", "0:Keys:256:1:7:$", "0:Keys:-1:1:7:$",
                                "1:Midi Through:Mrough POrt-5 14:0:176:1:776:1:7:$"})
    EXPECT_FALSE(MidiService::messageFromDescriptor(bad)) << bad;
}

TEST_F(MidiServiceTest, AppliesMessageValuesScaledIntoTheRangeAndClamped) {
  struct Case {
    const char *what;
    std::vector<unsigned char> bytes;
    float min, max, expected;
  };
  // A controller value is divided by 127 and stretched over the range: 64 / 127 * 10 = 5.03937.
  // Pitch bend joins two 7-bit bytes, low one first: 0x00, 0x40 is 8192, and 8192 / 16383 * 2 - 1
  // = 0.000061, so the centre lies just above zero. The song position exceeds 127 and is clamped
  // to the maximum. The note on gives the minimum in spite of its velocity of 127.
  const Case cases[] = {
      {"controller at the top", Controller7(127), 0, 10, 10.0f},
      {"controller at the bottom", Controller7(0), 0, 10, 0.0f},
      {"controller in the middle", Controller7(64), 0, 10, 5.03937f},
      {"negative range", Controller7(127), -5, 5, 5.0f},
      {"pitch bend at the centre", {0xE0, 0x00, 0x40}, -1, 1, 0.0000610f},
      {"pitch bend at the top", {0xE0, 0x7F, 0x7F}, -1, 1, 1.0f},
      {"song position past the controller scale", {0xF2, 0x7F, 0x7F}, 0, 10, 10.0f},
      {"note on sets the minimum", {0x90, 60, 127}, 2, 10, 2.0f},
  };
  for (const Case &c : cases) {
    auto parameter = registered(c.what, 0.5f, c.min, c.max);
    midi.applyMessage(parameter->paramId, received(c.bytes));
    EXPECT_NEAR(parameter->value, c.expected, 1e-5) << c.what;
    EXPECT_EQ(parameter->intValue, static_cast<int>(parameter->value)) << c.what;
  }
  auto bend = registered("Bend", 0.5f, -1, 1);
  midi.applyMessage(bend->paramId, received({0xE0, 0x00, 0x40}));
  EXPECT_FALSE(bend->boolValue) << "0.00006 is below the bool threshold";

  auto selector = registered("Mode", 0, 0, 5, ParameterType_Selector);
  // The range goes to 5 but there are three options. The top controller value would give 5, so the
  // index is held at 2, the last option.
  selector->options = {"A", "B", "C"};
  midi.applyMessage(selector->paramId, received(Controller7(127)));
  EXPECT_EQ(selector->intValue, 2) << "a selector stays on one of its options";
  EXPECT_EQ(selector->value, 2.0f);

  auto toggle = registered("Toggle", 0, 0, 1, ParameterType_Bool);
  // A bool parameter flips on each note on: the same message sent three times gives on, off, on.
  for (bool expected : {true, false, true}) {
    midi.applyMessage(toggle->paramId, received({0x90, 60, 127}));
    EXPECT_EQ(toggle->boolValue, expected);
    EXPECT_EQ(toggle->value, expected ? 1.0f : 0.0f);
  }

  testing::internal::CaptureStdout();
  midi.applyMessage("Unregistered-00000000", received(Controller7(1)));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Failed to get Parameter for MIDI message 0:Keys:176:1:7:$"),
            std::string::npos);
}

// Up to runMainThreadTasks neither the binding nor the file may change. The learned message is
// used up by the learning, so the level stays at 3 although controller value 30 would have moved
// it.
TEST_F(MidiServiceTest, LearningFromTheReceiveThreadBindsAndSavesOnTheMainThread) {
  MidiService &service = *MidiService::getService();
  auto level = registered("Level", 3, 0, 10);
  service.startLearning(level);
  ASSERT_TRUE(service.isLearning());

  receiveOnAnotherThread(service, received(Controller7(30)));
  EXPECT_FALSE(service.hasMapping(level->paramId)) << "nothing changes off the main thread";
  EXPECT_FALSE(savedConfig().contains("midi"));

  app.runMainThreadTasks();
  EXPECT_FALSE(service.isLearning());
  EXPECT_EQ(service.descriptorForParamId(level->paramId), "0:Keys:176:1:7:$");
  EXPECT_EQ(level->midiDescriptor, "0:Keys:176:1:7:$");
  EXPECT_EQ(level->value, 3.0f) << "the learned message is not applied";
  EXPECT_EQ(savedConfig()["midi"][level->paramId], "0:Keys:176:1:7:$");
  // The singleton's log may already hold lines, so the new ones are counted from here, up to the
  // limit of maxMessages.
  size_t logged = service.messageLog().size();

  receiveOnAnotherThread(service, received(Controller7(127)));
  receiveOnAnotherThread(service, received({0xB0, 8, 0}));
  app.runMainThreadTasks();
  EXPECT_EQ(level->value, 10.0f);
  auto log = service.messageLog();
  ASSERT_EQ(log.size(), std::min<size_t>(logged + 2, service.maxMessages)) << "bound and unbound messages are logged";
  EXPECT_EQ(log.back().rfind("Keys: Control Change channel 1 [176 8 0]", 0), 0u) << log.back();

  service.removeMapping(level);
  EXPECT_FALSE(savedConfig()["midi"].contains(level->paramId));
}

// The service keeps two maps, one by descriptor and one by parameter id, and a descriptor has one
// owner. A change of binding has to reach both maps and the midiDescriptor stored in the
// parameter, or the three would disagree.
TEST_F(MidiServiceTest, LearningATakenDescriptorMovesTheWholeBinding) {
  auto first = registered("First", 0, 0, 10);
  auto second = registered("Second", 0, 0, 10);
  midi.saveMapping(first, "0:Keys:176:1:7:$");

  midi.startLearning(second);
  midi.handleMessage(received(Controller7(0)));
  EXPECT_EQ(midi.descriptorForParamId(second->paramId), "0:Keys:176:1:7:$");
  EXPECT_FALSE(midi.hasMapping(first->paramId));
  EXPECT_EQ(first->midiDescriptor, "") << "the old owner would take it back on its next load";

  // first no longer owns the descriptor. A removal that went by the old text would delete the
  // entry that now belongs to second.
  midi.removeMapping(first);
  midi.handleMessage(received(Controller7(127)));
  EXPECT_EQ(second->value, 10.0f) << "removing the old owner left the new binding alone";
  EXPECT_EQ(first->value, 0.0f);

  // A second descriptor for one Parameter replaces its first.
  midi.saveMapping(second, "0:Keys:176:1:8:$");
  EXPECT_EQ(midi.descriptorMappings.count("0:Keys:176:1:7:$"), 0u);
  midi.removeMapping(second);
  EXPECT_TRUE(midi.descriptorMappings.empty());
  EXPECT_TRUE(midi.paramIdMappings.empty());
}

// Learning that ends without a message leaves the parameter unbound; the earlier binding does not
// come back. The empty midiDescriptor is serialized too, so a later load has no old descriptor to
// bind.
TEST_F(MidiServiceTest, RemovedBindingStaysRemovedAcrossASave) {
  auto level = registered("Level", 0, 0, 10);
  midi.saveMapping(level, "0:Keys:176:1:7:$");
  midi.startLearning(level);
  midi.stopLearning();
  EXPECT_FALSE(midi.isLearning());
  EXPECT_FALSE(midi.hasMapping(level->paramId));
  EXPECT_EQ(level->midiDescriptor, "");
  EXPECT_EQ(level->serialize()["midiDescriptor"], "");

  testing::internal::CaptureStdout();
  midi.removeMapping(level);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("No need to remove Level"), std::string::npos);
}

TEST_F(MidiServiceTest, SectionRoundTripNormalisesAndSkipsBadEntries) {
  auto level = registered("Level", 0, 0, 10);
  auto bend = registered("Bend", 0, -1, 1);
  auto broken = registered("Broken", 0, 0, 1);
  midi.saveMapping(level, "0:Keys:176:1:7:$");
  midi.saveMapping(bend, "1:Wheel:224:2:0:$");
  nlohmann::json section = midi.config();
  EXPECT_EQ(section, (nlohmann::json{{level->paramId, "0:Keys:176:1:7:$"}, {bend->paramId, "1:Wheel:224:2:0:$"}}));

  MidiService restored;
  section[level->paramId] = "00:Keys:176:01:7:$";
  section[broken->paramId] = "zero:Keys:176:1:7:$";
  section["Unknown-12345678"] = "0:Keys:176:1:9:$";
  testing::internal::CaptureStdout();
  EXPECT_NO_THROW(restored.loadConfig(section));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(restored.descriptorForParamId(level->paramId), "0:Keys:176:1:7:$");
  EXPECT_EQ(restored.descriptorForParamId(bend->paramId), "1:Wheel:224:2:0:$");
  EXPECT_FALSE(restored.hasMapping(broken->paramId));
  EXPECT_NE(out.find("zero:Keys:176:1:7:$"), std::string::npos) << "the bad entry is reported";
  EXPECT_EQ(out.find("Unknown-12345678"), std::string::npos) << "unknown ids are skipped silently";
  EXPECT_NE(out.find("Loaded MIDI config."), std::string::npos);

  // null is accepted, while an array has the wrong shape and throws. An instance with no bindings
  // writes an empty object, not null.
  EXPECT_NO_THROW(restored.loadConfig(nullptr));
  EXPECT_THROW(restored.loadConfig(nlohmann::json::array()), nlohmann::json::type_error);
  EXPECT_EQ(MidiService().config(), nlohmann::json::object());
}

// ALSA names ports "client name:port name client:port"; the reader used to cut the name at its
// first ":", so such bindings were lost (or bound wrongly) at every restart.
TEST_F(MidiServiceTest, LinuxPortNamesRestoreTheirBindingsAfterARestart) {
  struct Case {
    const char *what;
    std::string stored;        // the descriptor in the "midi" section
    std::string livePortName;  // the port the message arrives on after the restart
    int livePort;
  };
  // In the last case the ALSA address moved from 14:0 to 28:0 and the port number from 1 to 3. The
  // binding still holds, so neither the address at the end of the name nor the port number may
  // decide the match.
  const Case cases[] = {
      {"one colon", "0:USB:Port 1:176:1:7:$", "USB:Port 1", 0},
      {"two colons", "1:Midi Through:Midi Through Port-0 14:0:176:1:7:$", "Midi Through:Midi Through Port-0 14:0", 1},
      {"three colons", "2:nanoKONTROL2:nanoKONTROL2 _ CTRL 20:0:x:176:1:7:$", "nanoKONTROL2:nanoKONTROL2 _ CTRL 20:0:x", 2},
      {"spaces", "0:Launch Control XL:176:1:7:$", "Launch Control XL", 0},
      {"old form without the terminator", "0:Keys:176:1:7", "Keys", 0},
      {"client renumbered after re-plugging", "1:Midi Through:Midi Through Port-0 14:0:176:1:7:$",
       "Midi Through:Midi Through Port-0 28:0", 3},
  };
  // Each case takes a new service, so a binding can come only from the stored text. Controller 8
  // is sent with value 0: were it bound, the level would drop from 10 to 0.
  for (const Case &c : cases) {
    auto level = registered(c.what, 0, 0, 10);
    MidiService restarted;
    testing::internal::CaptureStdout();
    restarted.loadConfig({{level->paramId, c.stored}});
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("malformed descriptor"), std::string::npos) << c.what << ": " << out;
    ASSERT_TRUE(restarted.hasMapping(level->paramId)) << c.what;
    restarted.handleMessage(received(Controller7(127), c.livePort, c.livePortName));
    EXPECT_EQ(level->value, 10.0f) << c.what;
    restarted.handleMessage(received({0xB0, 8, 0}, c.livePort, c.livePortName));
    EXPECT_EQ(level->value, 10.0f) << c.what << ": another controller of that port is not bound";
  }

  // A renumbered address does not make another device's port match.
  auto level = registered("Level", 0, 0, 10);
  midi.saveMapping(level, "0:Midi Through:Midi Through Port-0 14:0:176:1:7:$");
  midi.handleMessage(received(Controller7(127), 0, "Midi Through:Midi Through Port-1 14:1"));
  EXPECT_EQ(level->value, 0.0f);
  // An address is cut only when it is a space, digits, a colon and digits at the end. Without the
  // space or the last digits the text counts as part of the name and stays.
  EXPECT_EQ(MidiService::portNameWithoutAddress("Keys 14:0"), "Keys");
  EXPECT_EQ(MidiService::portNameWithoutAddress("Keys14:0"), "Keys14:0");
  EXPECT_EQ(MidiService::portNameWithoutAddress("Keys 14:"), "Keys 14:");
}

TEST_F(MidiServiceTest, ConfigurationFileCarriesTheMidiSection) {
  MidiService &service = *MidiService::getService();
  auto level = registered("Level", 0, 0, 10);
  auto other = registered("Other", 0, 0, 10);
  // The TempFolder is a temporary destroyed at the end of this line and only lends its path. The
  // file lies beside that folder and is removed explicitly below.
  std::string path = TempFolder().path() + ".json";
  std::ofstream(path) << nlohmann::json{{"midi", {{level->paramId, "3:Keys:176:1:7:$"}, {other->paramId, "a:b"}}}};
  EXPECT_NO_THROW(ConfigService::getService()->loadConfigFile(path));
  std::filesystem::remove(path);
  EXPECT_EQ(service.descriptorForParamId(level->paramId), "3:Keys:176:1:7:$");
  EXPECT_FALSE(service.hasMapping(other->paramId));
  EXPECT_EQ(ConfigService::getService()->buildConfig()["midi"][level->paramId], "3:Keys:176:1:7:$");
  service.removeMapping(level);
}

TEST_F(MidiServiceTest, SettingsWithAStoredDescriptorBindOnLoad) {
  Settings settings("Blur");
  auto radius = registered("Blur Radius", 1, 0, 10);
  settings.parameters = {radius};
  // Here the binding comes from the parameter's own stored midiDescriptor and not from the midi
  // section. Loading the settings binds it in the singleton, so that is the instance to check.
  settings.load({{"param", {{"Blur Radius", {{"midiDescriptor", "0:Keys:176:1:9:$"}}}}}, {"osc", nlohmann::json::object()}});
  MidiService &service = *MidiService::getService();
  EXPECT_EQ(service.descriptorForParamId(radius->paramId), "0:Keys:176:1:9:$");
  service.removeMapping(radius);
}

TEST_F(MidiServiceTest, OpensThePortsPresentAtTheFirstUpdateOnly) {
  ports.setInputs({"Keys"});
  ports.setOutputs({"Synth"});
  auto level = registered("Level", 0, 0, 10);
  midi.startLearning(level);
  midi.update();
  EXPECT_FALSE(midi.isLearning()) << "opening the ports ends a pending learn";
  ASSERT_EQ(midi.inputs.size(), 1u);
  ASSERT_EQ(midi.outputs.size(), 1u);
  EXPECT_EQ(midi.inputs[0]->getName(), "Keys");
  EXPECT_EQ(midi.outputs[0]->getName(), "Synth");

  ports.setInputs({"Keys", "Pads"});
  midi.update();
  EXPECT_EQ(midi.inputs.size(), 1u) << "a port plugged in later waits for the next start";
  EXPECT_EQ(ports.openInputs(), 1);

  midi.saveMapping(level, "0:Keys:176:1:7:$");
  std::thread([&] { ports.send("Keys", Controller7(127)); }).join();
  app.runMainThreadTasks();
  EXPECT_EQ(level->value, 10.0f);
}

TEST_F(MidiServiceTest, PortNotificationsOpenAndCloseByName) {
  ports.setInputs({"Keys", "Pads"});
  ports.setOutputs({"Synth"});
  midi.midiInputAdded("Pads", false);
  midi.midiInputAdded("Pads", true);
  midi.midiOutputAdded("Synth", false);
  ASSERT_EQ(midi.inputs.size(), 2u);
  EXPECT_EQ(ports.openInputs(), 2);
  EXPECT_EQ(ports.openOutputs(), 1);

  // Both inputs have the same name, so the object's address tells which one is left. The pointer
  // does not own the input; it stays valid because the first one is removed.
  ofxMidiIn *second = midi.inputs[1].get();
  midi.midiInputRemoved("Pads", false);
  ASSERT_EQ(midi.inputs.size(), 1u) << "only the first of two inputs of one name goes";
  EXPECT_EQ(midi.inputs[0].get(), second);
  midi.midiInputRemoved("Gone", false);
  midi.midiOutputRemoved("Synth", false);
  EXPECT_EQ(midi.inputs.size(), 1u);
  EXPECT_TRUE(midi.outputs.empty());
  EXPECT_EQ(ports.openOutputs(), 0);

  auto log = midi.messageLog();
  // Each of the six notifications writes a line, even the one for Gone, which closes nothing. The
  // comparison is exact, including the line breaks that end some entries.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "ofxMidi: input added: Pads network: 0", "ofxMidi: input added: Pads network: 1",
                     "ofxMidi: output added: Synth network: 0\n", "ofxMidi: input removed: Pads network: 0\n",
                     "ofxMidi: input removed: Gone network: 0\n", "ofxMidi: output removed: Synth network: 0\n"}));
}

TEST_F(MidiServiceTest, MessageLogKeepsTheNewestEntries) {
  // The loop runs one past the limit: entries 0 to maxMessages are written, so just the oldest, 0,
  // has to go.
  for (int i = 0; i <= midi.maxMessages; i++) midi.logMessage(std::to_string(i));
  auto log = midi.messageLog();
  ASSERT_EQ(static_cast<int>(log.size()), midi.maxMessages);
  EXPECT_EQ(log.front(), "1");
  EXPECT_EQ(log.back(), std::to_string(midi.maxMessages));
}

TEST_F(MidiServiceTest, WithoutAMidiServiceOneLineIsLoggedAndNothingOpens) {
  ports.setUnavailable(true);
  testing::internal::CaptureStdout();
  EXPECT_NO_THROW(midi.update());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("MIDI is unavailable, running without MIDI: no MIDI sequencer"), std::string::npos) << out;
  EXPECT_EQ(out.find("MIDI is unavailable", out.find("MIDI is unavailable") + 1), std::string::npos);
  EXPECT_TRUE(midi.inputs.empty());
  // The flag records that the attempt was made, not that it succeeded.
  EXPECT_TRUE(midi.portsOpened);
}

// Under ThreadSanitizer this shows that the receive thread shares nothing unguarded with
// the main thread's learning, removal and saves.
TEST_F(MidiServiceTest, MessagesOnAnotherThreadWhileTheMainThreadLearnsRemovesAndSaves) {
  ports.setInputs({"Keys"});
  midi.update();
  auto level = registered("Level", 0, 0, 10);
  std::atomic<bool> stop = false;
  // One message for each time the main thread looks for one: a slow main thread (ThreadSanitizer,
  // a loaded machine) always finds one to learn, and the queue never floods.
  std::atomic<int> wanted = 0;
  std::thread sender([&] {
    // i counts the messages sent and wanted those asked for; the thread yields while they are
    // equal. i % 128 keeps the value within the 7 bits of a MIDI data byte.
    for (int i = 0; !stop;) {
      if (i < wanted) {
        ports.send("Keys", Controller7(static_cast<unsigned char>(i % 128)));
        i++;
      }
      std::this_thread::yield();
    }
  });
  for (int frame = 0; frame < 50; frame++) {
    midi.startLearning(level);
    // Frames until a message from the other thread was learned.
    ASSERT_TRUE(waitUntil([&] {
      // Each look asks for one more message and then runs the queue, so a message that arrives too
      // late for this look can be learned in the next.
      ++wanted;
      app.runMainThreadTasks();
      return midi.hasMapping(level->paramId);
    }));
    midi.config();
    midi.messageLog();
    midi.removeMapping(level);
    ConfigService::getService()->saveConfig();
  }
  // The thread refers to locals of this test, so it is stopped and joined before they go. The
  // tasks it left in the queue are run afterwards, while midi still exists.
  stop = true;
  sender.join();
  app.runMainThreadTasks();
  EXPECT_LE(static_cast<int>(midi.messageLog().size()), midi.maxMessages);
}

TEST(MidiServiceSystem, AVirtualControllerDrivesALearnedParameter) {
  if (!std::filesystem::exists("/dev/snd/seq")) GTEST_SKIP() << "this machine has no ALSA sequencer";
  TempHome home;
  MainApp app(nullptr);
  // The virtual port has to exist before update(), which opens just the ports present at that
  // moment.
  RtMidiOut controller(RtMidi::LINUX_ALSA, "Vestrel Test Controller");
  controller.openVirtualPort("Knobs");
  MidiService midi;
  midi.update();
  ASSERT_TRUE(std::any_of(midi.inputs.begin(), midi.inputs.end(),
                          [](const auto &input) { return input->getName().find("Knobs") != std::string::npos; }));

  // Sends one message and runs frames until the condition holds.
  auto sendUntil = [&](std::vector<unsigned char> bytes, const std::function<bool()> &condition) {
    // The message is sent once and then polled for, because it comes back through the ALSA
    // sequencer at a time the test cannot know.
    controller.sendMessage(&bytes);
    return waitUntil([&] {
      app.runMainThreadTasks();
      return condition();
    });
  };
  auto level = registered("Level", 0, 0, 10);
  midi.startLearning(level);
  ASSERT_TRUE(sendUntil(Controller7(0), [&] { return midi.hasMapping(level->paramId); }));
  EXPECT_TRUE(sendUntil(Controller7(127), [&] { return level->value == 10.0f; }));
}

// The skip condition is the reverse of the one above, so a machine runs one of the two. No fake
// ports are used: the real library has to fail, and update() must turn that into a log line and
// not an exception.
TEST(MidiServiceSystem, WithoutAnAlsaSequencerMidiIsReportedUnavailable) {
  if (std::filesystem::exists("/dev/snd/seq")) GTEST_SKIP() << "this machine has an ALSA sequencer";
  MidiService midi;
  testing::internal::CaptureStdout();
  EXPECT_NO_THROW(midi.update());
  EXPECT_NE(testing::internal::GetCapturedStdout().find("MIDI is unavailable"), std::string::npos);
  EXPECT_TRUE(midi.inputs.empty());
  EXPECT_TRUE(midi.outputs.empty());
}

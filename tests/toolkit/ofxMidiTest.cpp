/*
 * Checks how raw MIDI bytes are split into a message's fields, and how ports open, deliver and
 * close. A FakeMidiPorts object stands in for the system's MIDI service, so each port test creates
 * it and lists its ports before opening one. Messages sent through it reach a listener that stores
 * copies, which the test reads afterwards.
 */
#include "ofxMidiIn.h"
#include "ofxMidiMessage.h"
#include "ofxMidiOut.h"
#include "support/FakeMidiPorts.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(ofxMidiMessage, TakesRawBytesApart) {
  struct Case {
    std::vector<unsigned char> bytes;
    MidiStatus status;
    // Channels count from 1, the low four bits plus one: 0xBF gives 16. System messages such as
    // 0xF8 carry no channel and expect 0.
    int channel, control, value;
  };
  // Two data bytes join with the low seven bits first: 0x00, 0x40 makes 0 + 64 * 128 = 8192. Note
  // rows expect control and value to stay 0, as their bytes go to pitch and velocity.
  const Case cases[] = {
      {{0xB0, 7, 127}, MIDI_CONTROL_CHANGE, 1, 7, 127},
      {{0xBF, 74, 3}, MIDI_CONTROL_CHANGE, 16, 74, 3},
      {{0x93, 60, 100}, MIDI_NOTE_ON, 4, 0, 0},
      {{0x80, 60, 0}, MIDI_NOTE_OFF, 1, 0, 0},
      {{0xC2, 5}, MIDI_PROGRAM_CHANGE, 3, 0, 5},
      {{0xD0, 99}, MIDI_AFTERTOUCH, 1, 0, 99},
      {{0xA1, 60, 42}, MIDI_POLY_AFTERTOUCH, 2, 0, 42},
      {{0xE0, 0x00, 0x40}, MIDI_PITCH_BEND, 1, 0, 8192},
      {{0xE0, 0x7F, 0x7F}, MIDI_PITCH_BEND, 1, 0, 16383},
      {{0xF2, 0x7F, 0x7F}, MIDI_SONG_POS_POINTER, 0, 0, 16383},
      {{0xF8}, MIDI_TIME_CLOCK, 0, 0, 0},
      {{0xB0}, MIDI_CONTROL_CHANGE, 1, 0, 0}, // truncated: missing data bytes read as 0
      {{}, MIDI_UNKNOWN, 0, 0, 0},
  };
  for (const Case &c : cases) {
    ofxMidiMessage message(c.bytes);
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(message.status, c.status);
    EXPECT_EQ(message.channel, c.channel);
    EXPECT_EQ(message.control, c.control);
    EXPECT_EQ(message.value, c.value);
  }
  ofxMidiMessage note({0x90, 61, 90});
  EXPECT_EQ(note.pitch, 61);
  EXPECT_EQ(note.velocity, 90);
}

TEST(ofxMidiMessage, TextNamesPortStatusChannelAndBytes) {
  ofxMidiMessage message({0xE1, 0, 64});
  message.portName = "Keys";
  std::string text = message.toString();
  // rfind from position 0 can match only at the start, so other text may follow the bytes.
  EXPECT_EQ(text.rfind("Keys: Pitch Bend channel 2 [225 0 64]", 0), 0u) << text;
}

namespace {
struct Recorder : ofxMidiListener {
  std::vector<ofxMidiMessage> received;
  void newMidiMessage(ofxMidiMessage &message) override { received.push_back(message); }
};
} // namespace

TEST(ofxMidiIn, DeliversMessagesOfTheOpenedPortToItsListeners) {
  FakeMidiPorts ports;
  ports.setInputs({"Keys", "Pads"});
  ofxMidiIn input;
  Recorder recorder;
  input.addListener(&recorder);
  ASSERT_EQ(input.getNumInPorts(), 2u);
  ASSERT_TRUE(input.openPort("Pads"));
  EXPECT_EQ(input.getPort(), 1);
  EXPECT_EQ(input.getName(), "Pads");

  // This port is not the open one, so its message must not be recorded.
  ports.send("Keys", {0xB0, 1, 2});
  ports.send("Pads", {0xB0, 7, 127}, 0.25);
  ASSERT_EQ(recorder.received.size(), 1u);
  EXPECT_EQ(recorder.received[0].portNum, 1);
  EXPECT_EQ(recorder.received[0].portName, "Pads");
  EXPECT_EQ(recorder.received[0].control, 7);
  EXPECT_DOUBLE_EQ(recorder.received[0].deltatime, 0.25);

  input.removeListener(&recorder);
  ports.send("Pads", {0xB0, 7, 0});
  EXPECT_EQ(recorder.received.size(), 1u);

  // Listening again, so that the silence below can come only from the closed port.
  input.addListener(&recorder);
  input.closePort();
  ports.send("Pads", {0xB0, 7, 0});
  EXPECT_EQ(recorder.received.size(), 1u);
  EXPECT_EQ(input.getName(), "");
  EXPECT_EQ(ports.openInputs(), 0);
}

TEST(ofxMidiPorts, MissingPortsFailToOpenAndAMissingServiceThrows) {
  FakeMidiPorts ports;
  ports.setOutputs({"Synth"});
  ofxMidiOut output;
  EXPECT_FALSE(output.openPort("Drums"));
  EXPECT_FALSE(output.openPort(3u));
  EXPECT_FALSE(output.isOpen());
  EXPECT_TRUE(output.openPort("Synth"));
  EXPECT_EQ(output.getPort(), 0);
  EXPECT_EQ(ports.openOutputs(), 1);

  ports.setUnavailable(true);
  EXPECT_THROW(ofxMidiIn{}, std::runtime_error);
  EXPECT_THROW(ofxMidiOut{}, std::runtime_error);
}

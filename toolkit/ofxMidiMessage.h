#pragma once
#include <string>
#include <vector>

// Status bytes: channel messages with their channel bits cleared, system messages whole.
enum MidiStatus {
  MIDI_UNKNOWN = 0x00,
  MIDI_NOTE_OFF = 0x80,
  MIDI_NOTE_ON = 0x90,
  MIDI_POLY_AFTERTOUCH = 0xA0,
  MIDI_CONTROL_CHANGE = 0xB0,
  MIDI_PROGRAM_CHANGE = 0xC0,
  MIDI_AFTERTOUCH = 0xD0,
  MIDI_PITCH_BEND = 0xE0,
  MIDI_SYSEX = 0xF0,
  MIDI_TIME_CODE = 0xF1,
  MIDI_SONG_POS_POINTER = 0xF2,
  MIDI_SONG_SELECT = 0xF3,
  MIDI_TUNE_REQUEST = 0xF6,
  MIDI_SYSEX_END = 0xF7,
  MIDI_TIME_CLOCK = 0xF8,
  MIDI_START = 0xFA,
  MIDI_CONTINUE = 0xFB,
  MIDI_STOP = 0xFC,
  MIDI_ACTIVE_SENSING = 0xFE,
  MIDI_SYSTEM_RESET = 0xFF,
};

// One received MIDI message, its fields taken apart.
class ofxMidiMessage {
public:
  ofxMidiMessage() = default;
  explicit ofxMidiMessage(const std::vector<unsigned char> &rawBytes);

  MidiStatus status = MIDI_UNKNOWN;
  int channel = 0;    // 1 to 16 for channel messages, 0 for system messages
  int pitch = 0;      // key of a note or of polyphonic aftertouch
  int velocity = 0;   // of a note
  int control = 0;    // controller number of a control change
  // Control change and polyphonic aftertouch: second data byte; program change and channel
  // aftertouch: first data byte; pitch bend and song position: 14 bits (0 to 16383); else 0.
  int value = 0;
  double deltatime = 0; // seconds since the previous message of the port
  int portNum = -1;
  std::string portName;
  std::vector<unsigned char> bytes;

  // "Keys: Control Change channel 1 [176 7 127] 0.001s"
  std::string toString() const;
  static std::string getStatusString(MidiStatus status);
};

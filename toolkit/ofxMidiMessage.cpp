/*
 * Splits a raw MIDI message into status, channel and the fields its kind uses, and renders
 * messages as text. The status byte alone decides where the data bytes go; fields that don't apply
 * keep their defaults.
 */
#include "ofxMidiMessage.h"

#include <sstream>

ofxMidiMessage::ofxMidiMessage(const std::vector<unsigned char> &rawBytes) : bytes(rawBytes) {
  // An empty message stays MIDI_UNKNOWN on channel 0.
  if (bytes.empty()) return;
  // Short messages read missing data bytes as 0.
  int data1 = bytes.size() > 1 ? bytes[1] : 0;
  int data2 = bytes.size() > 2 ? bytes[2] : 0;
  // From 0xF0 up the low four bits belong to the status and name no channel, so the byte is kept
  // whole.
  if (bytes[0] >= MIDI_SYSEX) {
    status = static_cast<MidiStatus>(bytes[0]);
    if (status == MIDI_SONG_POS_POINTER) value = data1 + 128 * data2;
    return;
  }
  // 0x93 splits into MIDI_NOTE_ON (0x90) and channel 4: the wire counts channels from 0, this
  // class from 1.
  status = static_cast<MidiStatus>(bytes[0] & 0xF0);
  channel = (bytes[0] & 0x0F) + 1;
  switch (status) {
  case MIDI_NOTE_OFF:
  case MIDI_NOTE_ON:
    pitch = data1;
    velocity = data2;
    break;
  case MIDI_POLY_AFTERTOUCH:
    pitch = data1;
    value = data2;
    break;
  case MIDI_CONTROL_CHANGE:
    control = data1;
    value = data2;
    break;
  case MIDI_PROGRAM_CHANGE:
  case MIDI_AFTERTOUCH:
    value = data1;
    break;
  case MIDI_PITCH_BEND:
    // The low seven bits come first: data bytes 0 and 64 give 0 + 128 * 64 = 8192, the wheel's
    // centre.
    value = data1 + 128 * data2;
    break;
  default:
    break;
  }
}

std::string ofxMidiMessage::toString() const {
  std::ostringstream text;
  text << portName << ": " << getStatusString(status) << " channel " << channel << " [";
  // The cast makes the stream print numbers; an unsigned char would come out as a character.
  for (size_t i = 0; i < bytes.size(); i++) text << (i ? " " : "") << static_cast<int>(bytes[i]);
  text << "] " << deltatime << "s";
  return text.str();
}

std::string ofxMidiMessage::getStatusString(MidiStatus status) {
  switch (status) {
  case MIDI_NOTE_OFF: return "Note Off";
  case MIDI_NOTE_ON: return "Note On";
  case MIDI_POLY_AFTERTOUCH: return "Poly Aftertouch";
  case MIDI_CONTROL_CHANGE: return "Control Change";
  case MIDI_PROGRAM_CHANGE: return "Program Change";
  case MIDI_AFTERTOUCH: return "Aftertouch";
  case MIDI_PITCH_BEND: return "Pitch Bend";
  case MIDI_SYSEX: return "Sysex";
  case MIDI_TIME_CODE: return "Time Code";
  case MIDI_SONG_POS_POINTER: return "Song Pos";
  case MIDI_SONG_SELECT: return "Song Select";
  case MIDI_TUNE_REQUEST: return "Tune Request";
  case MIDI_SYSEX_END: return "Sysex End";
  case MIDI_TIME_CLOCK: return "Time Clock";
  case MIDI_START: return "Start";
  case MIDI_CONTINUE: return "Continue";
  case MIDI_STOP: return "Stop";
  case MIDI_ACTIVE_SENSING: return "Active Sensing";
  case MIDI_SYSTEM_RESET: return "System Reset";
  default: return "Unknown";
  }
}

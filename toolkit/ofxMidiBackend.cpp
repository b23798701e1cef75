/*
 * Hands out MIDI connections from one process-wide factory slot and falls back to RtMidi while the
 * slot is empty.
 */
#include "ofxMidiBackend.h"

#include "RtMidiBackend.h"

namespace {
// Built on first use, so it can already be set during static initialisation.
ofxMidiBackend::Factory &currentFactory() {
  static ofxMidiBackend::Factory factory;
  return factory;
}
} // namespace

std::unique_ptr<ofxMidiBackend> ofxMidiBackend::create(Direction direction, const std::string &clientName) {
  if (currentFactory()) return currentFactory()(direction, clientName);
  return std::make_unique<RtMidiBackend>(direction, clientName);
}

void ofxMidiBackend::setFactory(Factory factory) { currentFactory() = std::move(factory); }

#pragma once
#include "ofxMidiMessage.h"

// Receives the messages of the inputs it was added to, on their receive thread.
class ofxMidiListener {
public:
  virtual ~ofxMidiListener() = default;
  virtual void newMidiMessage(ofxMidiMessage &message) = 0;
};

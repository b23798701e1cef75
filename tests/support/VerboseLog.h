#pragma once
#include "ofLog.h"

// Turns the verbose log on for a scope, for tests that read the app's debug lines.
struct VerboseLog {
  ofLogLevel kept = ofGetLogLevel();
  VerboseLog() { ofSetLogLevel(OF_LOG_VERBOSE); }
  ~VerboseLog() { ofSetLogLevel(kept); }
  VerboseLog(const VerboseLog &) = delete;
  VerboseLog &operator=(const VerboseLog &) = delete;
};

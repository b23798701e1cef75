#pragma once
#include "audio/AudioSource.h"

// An audio source that never runs: a test writes its analysis by hand.
class HeldAudioSource : public AudioSource {
public:
  AudioSourceType type() override { return AudioSourceTypeMicrophone; }
  void setup() override {}
  void teardown() override {}
};

#pragma once
#include "audio/AudioSource.h"
#include "ofSoundStream.h"

#include <string>

// Captures one input device, opened mono at 44100 Hz in 512-frame buffers (one analysis frame
// each), and analyses what it hears. Nothing is played back.
class MicrophoneAudioSource : public AudioSource {
public:
  ~MicrophoneAudioSource() override;

  AudioSourceType type() override { return AudioSourceTypeMicrophone; }
  // A device that cannot be opened leaves the source inactive.
  void setup() override;
  void teardown() override;

  std::string deviceIdText;
  ofSoundDevice device;
  ofSoundStream stream;
};

/*
 * Opens the chosen input device and passes each captured buffer straight to the analysis, until
 * teardown or the destructor closes the stream.
 */
#include "audio/MicrophoneAudioSource.h"

#include "core/Formatting.h"

#include <chrono>

MicrophoneAudioSource::~MicrophoneAudioSource() { teardown(); }

void MicrophoneAudioSource::setup() {
  ofSoundStreamSettings settings;
  settings.setInDevice(device);
  settings.numInputChannels = 1;
  settings.numOutputChannels = 0;
  settings.sampleRate = 44100;
  settings.bufferSize = frameSize;
  settings.inCallback = [this](ofSoundBuffer &buffer) { processSoundBuffer(buffer); };
  analysis.beatAnchorMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  // Set, like the anchor above, before the stream opens, as buffers may arrive before setup
  // returns; a failed open takes it back.
  active = true;
  if (!stream.setup(settings)) {
    active = false;
    logMessage("Failed to open audio input: %s", device.name.c_str());
  }
}

void MicrophoneAudioSource::teardown() {
  active = false;
  stream.stop();
  stream.close();
}

#pragma once
#include "audio/AudioSource.h"
#include "platform/linux/SystemAudioCapture.h"

#include <cstdint>
#include <vector>

// Listens to what the computer itself plays (the default output's monitor) and analyses it.
// Nothing is played back.
class SystemAudioSource : public AudioSource {
public:
  SystemAudioSource();
  ~SystemAudioSource() override;

  AudioSourceType type() override { return AudioSourceTypeSystem; }
  float sampleRate() override { return static_cast<float>(capture.sampleRate()); }
  nlohmann::json serialize() override;
  void load(const nlohmann::json &data) override;
  void setup() override;
  void teardown() override;

  // Stored and saved; the capture always takes the whole output mix.
  bool globalTap = true;
  int32_t targetPID = -1;
  uint32_t bufferSize = 512;

private:
  SystemAudioCapture capture;
  ofSoundBuffer buffer;
  std::vector<float> pending;
};

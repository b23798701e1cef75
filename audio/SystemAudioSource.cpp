/*
 * Takes captured fragments of the output mix, regroups them into stereo buffers of a fixed size
 * and passes each to the analysis. The capture callback fills pending and buffer, and active gates
 * it, so fragments that arrive once teardown has begun are dropped. The settings travel as JSON
 * through serialize and load.
 */
#include "audio/SystemAudioSource.h"

#include "JsonReader.h"
#include "core/Formatting.h"

#include <algorithm>
#include <chrono>

SystemAudioSource::SystemAudioSource() { id = "system_audio_tap"; }

SystemAudioSource::~SystemAudioSource() { teardown(); }

nlohmann::json SystemAudioSource::serialize() {
  return {{"type", "system"}, {"globalTap", globalTap}, {"targetPID", targetPID}};
}

void SystemAudioSource::load(const nlohmann::json &data) {
  if (!data.is_object()) return;
  // Missing keys keep the current values; a globalTap that is not a boolean throws.
  if (data.contains("globalTap")) globalTap = data["globalTap"].get<bool>();
  if (data.contains("targetPID")) targetPID = JsonReader::intValue(data["targetPID"]);
}

void SystemAudioSource::setup() {
  if (active) {
    logMessage("SystemAudioSource already active");
    return;
  }
  // The capture thread checks `active`, so it is set before the first buffer can arrive.
  active = true;
  // Drops a partial buffer left from an earlier run.
  pending.clear();
  bool started = capture.start([this](const float *samples, size_t frames, unsigned channels, unsigned rate) {
    if (!active) return;
    // The server's fragments vary in size; the analysis gets whole 512-frame buffers.
    for (size_t i = 0; i < frames; i++) {
      // Mono input is doubled; beyond two channels only the first two are kept. With pending
      // empty, a 700-frame fragment gives one buffer and leaves 188 frames waiting.
      pending.push_back(samples[i * channels]);
      pending.push_back(samples[i * channels + (channels >= 2 ? 1 : 0)]);
      if (pending.size() == 2 * bufferSize) {
        buffer.allocate(bufferSize, 2);
        buffer.setSampleRate(rate);
        std::copy(pending.begin(), pending.end(), buffer.getBuffer().begin());
        pending.clear();
        processSoundBuffer(buffer);
      }
    }
  });
  if (!started) {
    active = false;
    logMessage("Failed to create system audio tap: %s", capture.lastError().c_str());
    return;
  }
  analysis.beatAnchorMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  logMessage("SystemAudioSource activated successfully");
}

void SystemAudioSource::teardown() {
  // Also covers a failed setup, which has already cleared active.
  if (!active) return;
  active = false;
  capture.stop();
  logMessage("SystemAudioSource disabled");
}

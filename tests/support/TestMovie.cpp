/*
 * Encodes short movies whose frame number can be read back from their grey level. The recorder is
 * set up for video, then optionally audio, before recording starts; frames and tone are then added
 * in step, and a failing step returns false.
 */
#include "TestMovie.h"

#include "platform/linux/AVFRecorder.h"
#include <cmath>
#include <future>
#include <vector>

// Steps of 4 absorb small coding errors: frame 10 is level 56, and a decoded 55 or 57 still rounds
// to 10. Levels fit a byte up to frame 59 (252).
int testMovieLevel(int frame) { return 16 + 4 * frame; }

int testMovieFrameOfLevel(int level) { return int(std::lround((level - 16) / 4.0)); }

bool writeTestMovie(const std::string &path, int width, int height, int frames, int fps, bool withAudio) {
  AVFRecorder recorder(path, width, height, fps);
  AVFVideoSettings settings;
  settings.width = width;
  settings.height = height;
  settings.averageBitRate = 2000000;
  settings.expectedSourceFrameRate = float(fps);
  if (!recorder.setupVideoInput(settings, nullptr)) return false;
  const int sampleRate = 48000;
  if (withAudio && !recorder.setupAudioInput(sampleRate, 2, nullptr)) return false;
  if (!recorder.startRecording(nullptr)) return false;

  AVFPixelBuffer buffer;
  buffer.width = width;
  buffer.height = height;
  buffer.bytesPerRow = width * 4;
  buffer.format = AVFPixelFormat::RGBA;
  int samplesPerFrame = sampleRate / fps;
  std::vector<float> tone(size_t(samplesPerFrame) * 2);
  for (int i = 0; i < frames; ++i) {
    uint8_t level = uint8_t(testMovieLevel(i));
    buffer.data.assign(size_t(buffer.bytesPerRow) * height, level);
    // In microseconds: frame 3 at 25 fps is at 120000.
    int64_t timestamp = int64_t(i) * 1000000 / fps;
    if (!recorder.addPixelBuffer(&buffer, timestamp)) return false;
    if (withAudio) {
      for (int s = 0; s < samplesPerFrame; ++s) {
        // The sample index runs on across frames, so the tone has no phase jumps.
        float value = 0.25f * std::sin(2.0f * float(M_PI) * 440.0f * float(i * samplesPerFrame + s) / sampleRate);
        tone[2 * s] = tone[2 * s + 1] = value;
      }
      if (!recorder.addAudioSamples(tone.data(), samplesPerFrame, timestamp)) return false;
    }
  }
  std::promise<bool> finished;
  recorder.finishRecording([&](const AVFRecorderError *error) { finished.set_value(error == nullptr); });
  return finished.get_future().get();
}

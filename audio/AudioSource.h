#pragma once
#include "Gist.h"
#include "audio/AudioAnalysis.h"
#include "audio/AudioSmoother.h"
#include "audio/BeatDetector.h"
#include "ofSoundBuffer.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using AudioSourceType = int;
enum : AudioSourceType {
  AudioSourceTypeMicrophone = 0,
  AudioSourceTypeFile = 1,
  AudioSourceTypeSystem = 2,
};

// Base of the audio inputs. A concrete source starts and stops its capture or playback and
// hands every buffer to processSoundBuffer on its audio thread; the base offers it to the
// recording tap, mixes it to mono, cuts it into 512-sample frames and analyses them (features,
// smoothing, loudness, beat detection). The results cross to the main thread as one snapshot
// under a short lock: syncAnalysis, called once per frame on the main thread, copies the
// latest into `analysis` and hands the user's analysis settings back to the audio thread.
class AudioSource {
public:
  using AudioCallback = std::function<void(const float *samples, int frames, int channels, float sampleRate)>;

  AudioSource();
  virtual ~AudioSource() = default;
  AudioSource(const AudioSource &) = delete;
  AudioSource &operator=(const AudioSource &) = delete;

  virtual nlohmann::json serialize() { return nullptr; }
  virtual void load(const nlohmann::json &) {}
  virtual AudioSourceType type() = 0;
  virtual float sampleRate() { return 44100.0f; }
  virtual void setup() = 0;
  // teardown when active, else setup.
  virtual void toggle();
  virtual void teardown() = 0;
  // Audio thread: one buffer of interleaved samples.
  virtual void processSoundBuffer(const ofSoundBuffer &buffer);
  // Audio thread: analyses each whole 512-sample frame of mono samples; a shorter rest is dropped.
  virtual void analyzeFrame(const std::vector<float> &samples);
  // Audio thread, after each analysed buffer.
  virtual void update() {}

  // The recording tap: sees every raw buffer on the audio thread, under callbackMutex.
  void setAudioCallback(const AudioCallback &callback);
  void clearAudioCallback();

  // Main thread: takes the latest analysed frame into `analysis`, `detectedBpm` and
  // `lastBeatTime`, and passes Release, Scale and the loudness release to the audio thread.
  void syncAnalysis();

  std::string id;
  std::string name;
  // Read on the audio thread by sources that check it in their callbacks.
  std::atomic<bool> active{false};
  AudioAnalysis analysis;
  // Audio thread: the feature extractor, 512-sample frames; its rate follows the buffers'.
  Gist<float> gist;
  // Audio thread: remade when the buffers' sample rate changes.
  BeatDetector beatDetector;
  // Main-thread copies of the audio thread's last accepted tempo and last beat.
  float detectedBpm = 120.0f;
  std::chrono::steady_clock::time_point lastBeatTime{};
  AudioCallback audioCallback;
  std::mutex callbackMutex;

  static constexpr size_t frameSize = 512;
  // Buffers whose mean absolute sample lies below this are not analysed; the beat detector
  // hears them as silence.
  static constexpr float silenceThreshold = 0.001f;

private:
  // One analysed frame's results, as the main thread takes them.
  struct Snapshot {
    std::vector<float> melSpectrum;
    std::vector<float> magnitudeSpectrum;
    std::vector<float> spectrum;
    std::vector<float> smoothedMelSpectrum = std::vector<float>(AudioAnalysis::melBands, 0.0f);
    std::vector<float> waveform;
    std::vector<float> smoothedWaveform;
    float loudness = 0.0f;
    float lows = 0.0f;
    float mids = 0.0f;
    float highs = 0.0f;
    float detectedBpm = 120.0f;
    std::chrono::steady_clock::time_point lastBeatTime{};
    uint64_t frames = 0;
  };

  void processFeatures();
  void publish();
  bool detectsBeats();
  // One 512-sample frame into the beat detector; its tempo and beat go into the snapshot.
  void detectBeat(const std::vector<float> &samples);
  // A buffer the silence gate drops still takes its time on the beat detector's clock, which
  // counts frames: its whole frames go in as silence, so the beats around it keep their spacing.
  void passSilence(size_t samples);

  // Audio thread.
  Snapshot working;
  AudioSmoother spectrumSmoother;
  AudioSmoother melSmoother{std::vector<float>(AudioAnalysis::melBands, 0.0f)};
  AudioSmoother waveformSmoother;
  std::vector<float> mono;
  std::vector<float> frame;
  std::vector<float> silence;

  // Settings the main thread hands over in syncAnalysis.
  std::atomic<float> release;
  std::atomic<float> scale;
  std::atomic<float> loudnessRelease;

  std::mutex snapshotMutex;
  Snapshot published;
  // Main thread: frames of the last snapshot taken.
  uint64_t syncedFrames = 0;
};

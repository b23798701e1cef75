#pragma once
#include "audio/AudioPulse.h"
#include "params/Parameter.h"
#include "params/PulseOscillator.h"
#include "params/ValueOscillator.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

using BpmMode = int;
enum : BpmMode {
  BpmModeAuto = 0,
  BpmModeManual = 1,
  BpmModeLink = 2,
};

using SmoothingMode = int;
enum : SmoothingMode {
  SmoothingModeExponential = 0,
  SmoothingModeMovingAverage = 1,
  SmoothingModeNone = 2,
  SmoothingModePeakHold = 3,
};

// What an audio source publishes for the rest of the program: levels and tempo as
// Parameters, spectra and the waveform as vectors. Everything here is main-thread state,
// refreshed from the audio thread's latest frame by AudioSource::syncAnalysis; only the three
// atomic flags are read by the audio thread directly.
class AudioAnalysis {
public:
  AudioAnalysis();
  AudioAnalysis(const AudioAnalysis &) = delete;
  AudioAnalysis &operator=(const AudioAnalysis &) = delete;

  std::atomic<bool> beatRunning{true};
  std::atomic<int> bpmMode{BpmModeAuto};
  // Serves spectrum, mel bands and waveform alike; a value outside 0..3 counts as the nearest mode.
  std::atomic<int> smoothingMode{SmoothingModeMovingAverage};

  std::shared_ptr<Parameter> loudness;
  std::shared_ptr<Parameter> highs;
  std::shared_ptr<Parameter> lows;
  std::shared_ptr<Parameter> mids;
  // The beat pulse: 1 on the beat, decaying until the next.
  std::shared_ptr<Parameter> beatPulse;
  // The tempo in beats per minute.
  std::shared_ptr<Parameter> bpm;
  std::shared_ptr<Parameter> bpmModeParameter;
  std::shared_ptr<Parameter> bpmLocked;
  std::shared_ptr<Parameter> bpmNudge;
  std::shared_ptr<Parameter> frequencyRelease;
  std::shared_ptr<Parameter> frequencyScale;

  // Feed the audio panel's plots only; not registered with the oscillation service.
  std::shared_ptr<ValueOscillator> loudnessOscillator;
  std::shared_ptr<PulseOscillator> beatPulseOscillator;
  std::shared_ptr<ValueOscillator> highsOscillator;
  std::shared_ptr<ValueOscillator> midsOscillator;
  std::shared_ptr<ValueOscillator> lowsOscillator;

  // Empty until the first analysed frame, then full: 13 bands, 256 bins, 256 points.
  std::vector<float> melSpectrum;
  std::vector<float> magnitudeSpectrum;
  // The uniform "audio": smoothed, scaled, 0..1.
  std::vector<float> spectrum;
  std::vector<float> smoothedMelSpectrum;
  std::vector<float> waveform;
  // The uniform "waveform": smoothed, scaled, -1..1; one frame behind the spectra.
  std::vector<float> smoothedWaveform;

  const int historyLength = 3;
  AudioPulse loudnessPulse;
  // Steady-clock milliseconds from which the own beat clock counts.
  int64_t beatAnchorMs = 0;
  // The audio-follow choices of the parameter widgets.
  std::vector<std::shared_ptr<Parameter>> audioParameters;

  static constexpr size_t spectrumSize = 256;
  static constexpr size_t melBands = 13;
};

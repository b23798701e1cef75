#pragma once
#include "audio/OnsetDetector.h"

#include <array>
#include <cstdint>
#include <kiss_fft.h>
#include <vector>


// Follows the beat of live audio hop by hop: a cumulative beat score over the onset values
// predicts the next beat, and every beat re-estimates the tempo from the last 512 hops'
// onsets (local-mean subtraction, autocorrelation, a comb filter bank and a 41-state tempo
// model over 80..160 bpm). Not thread-safe.
class BeatTracker {
public:
  explicit BeatTracker(int32_t hopSize, double sampleRate = 44100.0);
  ~BeatTracker();
  BeatTracker(const BeatTracker &) = delete;
  BeatTracker &operator=(const BeatTracker &) = delete;

  // Reads the first hopSize samples.
  void processFrame(const double *samples);
  bool beatInLastFrame() const { return beatFlag; }
  double tempoEstimate() const { return tempo; }

  static constexpr int tempoCandidates = 41;

private:
  // Fixed-length history; logical index 0 is the oldest value.
  struct Ring {
    std::vector<double> values;
    int32_t writeIndex = 0;
    void reset(int32_t length);
    void push(double value);
    double &operator[](int32_t logical) { return values[(writeIndex + logical) % values.size()]; }
    int32_t size() const { return static_cast<int32_t>(values.size()); }
  };

  void prepare(int32_t hopSize);
  void applyHopSize(int32_t hopSize);
  void advanceScore(double onset);
  void scheduleNextBeat();
  void prepareTempoInput();
  void estimateTempo();
  static void subtractLocalMean(std::vector<double> &values);
  void computeAutocorrelation();
  void runCombFilters();
  void updateScoreWindow();
  int32_t periodForTempo(double bpm) const;

  double sampleRate;
  OnsetDetector onsetDetector;
  Ring onsetHistory;
  Ring scoreHistory;
  std::vector<double> tempoInput;
  std::vector<double> autocorrelation;
  std::vector<double> periodWeights;
  std::vector<double> combOutput;
  std::vector<double> tempoEvidence;
  std::vector<double> tempoBelief;
  std::vector<double> previousBelief;
  std::vector<std::array<double, tempoCandidates>> transitionWeights;
  double scoreTightness = 5.0;
  double scoreMomentum = 0.9;
  double beatPeriod = 0.0;
  double tempo = 120.0;
  int32_t framesToPrediction = 10;
  int32_t framesToBeat = -1;
  int32_t hopSize = 0;
  int32_t historyLength = 0;
  bool beatFlag = false;
  // The score window for the current beat period, rebuilt when the period changes.
  double windowPeriod = -1.0;
  int32_t windowStart = 0;
  std::vector<double> windowWeights;
  std::vector<double> futureScore;
  const int32_t transformLength = 1024;
  kiss_fft_cfg forwardTransform = nullptr;
  kiss_fft_cfg inverseTransform = nullptr;
  std::vector<kiss_fft_cpx> transformInput;
  std::vector<kiss_fft_cpx> transformOutput;
};

/*
 * Turns each hop into an onset strength, folds it into a running beat score and counts hops down
 * to the next beat. One countdown ends in projecting the score ahead to place a beat; the other
 * ends in flagging that beat and re-estimating the tempo from the onset history. The new period
 * reshapes the score window, so tempo and prediction feed each other. Beat periods are whole
 * numbers of hops.
 */
#include "audio/BeatTracker.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t tempoInputLength = 512;
constexpr int32_t combLength = 128;

// Nearest whole number, halves away from zero.
double roundHalfAway(double x) { return std::round(x); }

} // namespace

void BeatTracker::Ring::reset(int32_t length) {
  values.assign(static_cast<size_t>(length), 0.0);
  writeIndex = 0;
}

void BeatTracker::Ring::push(double value) {
  values[writeIndex] = value;
  writeIndex = (writeIndex + 1) % static_cast<int32_t>(values.size());
}

BeatTracker::BeatTracker(int32_t hopSize, double sampleRate)
    : sampleRate(sampleRate), onsetDetector(hopSize, 2 * hopSize) {
  prepare(hopSize);
}

BeatTracker::~BeatTracker() {
  kiss_fft_free(forwardTransform);
  kiss_fft_free(inverseTransform);
}

int32_t BeatTracker::periodForTempo(double bpm) const {
  // At hop 512 and 44100 Hz, 120 bpm gives 43.07, hence 43 hops.
  return static_cast<int32_t>(roundHalfAway(60.0 / ((hopSize / sampleRate) * bpm)));
}

void BeatTracker::prepare(int32_t hop) {
  tempoInput.assign(tempoInputLength, 0.0);
  autocorrelation.assign(tempoInputLength, 0.0);
  periodWeights.assign(combLength, 0.0);
  combOutput.assign(combLength, 0.0);
  tempoEvidence.assign(tempoCandidates, 0.0);
  tempoBelief.assign(tempoCandidates, 0.0);
  previousBelief.assign(tempoCandidates, 1.0);
  scoreTightness = 5.0;
  scoreMomentum = 0.9;
  tempo = 120.0;
  framesToPrediction = 10;
  framesToBeat = -1;
  beatFlag = false;

  transitionWeights.resize(tempoCandidates);
  // A Gaussian over the distance between candidates, with a deviation of 5 steps. Candidates lie 2
  // bpm apart, so a 10 bpm jump keeps about 61% of the weight of no change.
  for (int i = 0; i < tempoCandidates; i++)
    for (int j = 0; j < tempoCandidates; j++)
      transitionWeights[i][j] = 0.07978845608028655 * std::exp(-static_cast<double>((j - i) * (j - i)) / 50.0);

  applyHopSize(hop);

  // A Rayleigh prior over beat periods, peaking at the period of 120 bpm (43 hops at hop 512
  // and 44.1 kHz), so other rates keep the same preference in time.
  double r = beatPeriod, r2 = r * r;
  for (int n = 0; n < combLength; n++) periodWeights[n] = (n / r2) * std::exp(-(n * n) / (2.0 * r2));

  forwardTransform = kiss_fft_alloc(transformLength, 0, nullptr, nullptr);
  inverseTransform = kiss_fft_alloc(transformLength, 1, nullptr, nullptr);
  transformInput.assign(transformLength, kiss_fft_cpx{0.0f, 0.0f});
  transformOutput.assign(transformLength, kiss_fft_cpx{0.0f, 0.0f});
}

void BeatTracker::applyHopSize(int32_t hop) {
  hopSize = hop;
  historyLength = 262144 / hop;
  beatPeriod = periodForTempo(120.0);
  onsetHistory.reset(historyLength);
  scoreHistory.reset(historyLength);
  auto step = static_cast<int32_t>(roundHalfAway(beatPeriod));
  // A pulse every beat period (hops 0, 43, 86 and so on at hop 512 and 44100 Hz) gives the first
  // estimates a 120 bpm rhythm before real onsets fill the history.
  for (int32_t i = 0; i < historyLength; i++)
    if (step > 0 && i % step == 0) onsetHistory[i] = 1.0;
}

void BeatTracker::processFrame(const double *samples) {
  double v = std::fabs(onsetDetector.processHop(samples)) + 0.0001;
  framesToPrediction--;
  framesToBeat--;
  beatFlag = false;
  onsetHistory.push(v);
  advanceScore(v);
  // Scheduling comes before the beat test because it may set framesToBeat to 0, and the beat then
  // falls on this same hop.
  if (framesToPrediction == 0) scheduleNextBeat();
  if (framesToBeat == 0) {
    beatFlag = true;
    prepareTempoInput();
    estimateTempo();
  }
}

void BeatTracker::updateScoreWindow() {
  if (windowPeriod == beatPeriod) return;
  windowPeriod = beatPeriod;
  double p = beatPeriod;
  int32_t n = historyLength;
  // With a period of 43 and a history of 512, the window runs from index 426 to 490, which is 86
  // down to 22 hops before the hop being scored. The weight is 1 at k = 43, one period back, and
  // about 0.0025 at two periods.
  auto start = static_cast<int32_t>(n - roundHalfAway(2.0 * p));
  auto end = static_cast<int32_t>(n - roundHalfAway(p / 2.0));
  windowStart = start;
  windowWeights.clear();
  for (int32_t k = 0; k < end - start + 1; k++) {
    double x = scoreTightness * std::log((2.0 * p - k) / p);
    windowWeights.push_back(std::exp(-0.5 * x * x));
  }
}

void BeatTracker::advanceScore(double v) {
  updateScoreWindow();
  double best = 0.0;
  for (size_t k = 0; k < windowWeights.size(); k++) {
    int32_t index = windowStart + static_cast<int32_t>(k);
    if (index < 0 || index >= historyLength) continue;
    double c = scoreHistory[index] * windowWeights[k];
    if (c > best) best = c;
  }
  // Pushed only after the search, because the window's indices count back from the hop that is not
  // stored yet.
  scoreHistory.push((1.0 - scoreMomentum) * v + scoreMomentum * best);
}

void BeatTracker::scheduleNextBeat() {
  updateScoreWindow();
  double p = beatPeriod;
  auto w = static_cast<int32_t>(p);
  int32_t n = historyLength;
  futureScore.resize(static_cast<size_t>(n + w));
  for (int32_t i = 0; i < n; i++) futureScore[i] = scoreHistory[i];
  // Project the score forward as if no new onsets came.
  for (int32_t i = n; i < n + w; i++) {
    double best = 0.0;
    for (size_t k = 0; k < windowWeights.size(); k++) {
      int32_t index = windowStart + (i - n) + static_cast<int32_t>(k);
      if (index < 0 || index >= i) continue;
      double c = futureScore[index] * windowWeights[k];
      if (c > best) best = c;
    }
    futureScore[i] = best;
  }
  double best = 0.0, half = p / 2.0;
  // Favours a hop about half a period ahead. Predictions run about half a period after a beat, so
  // that lands near one full period after it. On equal scores the earlier hop wins.
  for (int32_t k = 0; k < w; k++) {
    double d = k + 1 - half;
    double expectation = std::exp(-(d * d) / (2.0 * half * half));
    double c = futureScore[n + k] * expectation;
    if (c > best) {
      best = c;
      framesToBeat = k;
    }
  }
  // With a period of 43 and a beat 20 hops away, the next prediction comes in 42 hops, 22 after
  // the beat.
  framesToPrediction = static_cast<int32_t>(roundHalfAway(p / 2.0) + framesToBeat);
}

void BeatTracker::prepareTempoInput() {
  // A copy, because estimateTempo subtracts the mean in place and the history must survive. A hop
  // of 1024 keeps only 256 values, so the rest is zero.
  for (int32_t i = 0; i < tempoInputLength; i++) tempoInput[i] = i < historyLength ? onsetHistory[i] : 0.0;
}

void BeatTracker::subtractLocalMean(std::vector<double> &x) {
  auto length = static_cast<int32_t>(x.size());
  // Thresholds are gathered first so that they come from unchanged values. Away from the ends each
  // averages 15 values, x[i - 8] to x[i + 6].
  std::vector<double> threshold(x.size(), 0.0);
  auto mean = [&](int32_t from, int32_t to) {  // x[from] .. x[to - 1]
    if (to <= from) return 0.0;
    double sum = 0.0;
    for (int32_t i = from; i < to; i++) sum += x[i];
    return sum / (to - from);
  };
  int32_t head = std::min(length, 7);
  for (int32_t i = 0; i <= head && i < length; i++) threshold[i] = mean(1, std::min(i + 8, length));
  for (int32_t i = head + 1; i < length - 7; i++) threshold[i] = mean(i - 8, i + 7);
  for (int32_t i = std::max(length - 7, 0); i < length; i++) threshold[i] = mean(std::max(i - 7, 1), length);
  for (int32_t i = 0; i < length; i++) x[i] = std::max(0.0, x[i] - threshold[i]);
}

void BeatTracker::computeAutocorrelation() {
  // Padding 512 values with zeros to 1024 keeps the correlation from wrapping round the end.
  for (int32_t i = 0; i < transformLength; i++) {
    transformInput[i].r = i < tempoInputLength ? static_cast<float>(tempoInput[i]) : 0.0f;
    transformInput[i].i = 0.0f;
  }
  kiss_fft(forwardTransform, transformInput.data(), transformOutput.data());
  for (int32_t i = 0; i < transformLength; i++) {
    float re = transformOutput[i].r, im = transformOutput[i].i;
    transformOutput[i].r = re * re + im * im;
    transformOutput[i].i = 0.0f;
  }
  kiss_fft(inverseTransform, transformOutput.data(), transformInput.data());
  for (int32_t i = 0; i < tempoInputLength; i++) {
    float re = transformInput[i].r, im = transformInput[i].i;
    float magnitude = std::sqrt(re * re + im * im);
    // Lag i has only 512 - i overlapping pairs, so dividing by that keeps long lags comparable;
    // transformLength undoes the scale of kiss_fft's round trip.
    autocorrelation[i] = magnitude / static_cast<double>(tempoInputLength - i) / transformLength;
  }
}

void BeatTracker::runCombFilters() {
  std::fill(combOutput.begin(), combOutput.end(), 0.0);
  for (int p = 2; p < combLength; p++)
    for (int a = 1; a <= 4; a++)
      for (int b = 1 - a; b <= a - 1; b++) {
        // Period p is stored at index p - 1. For p = 43 and a = 2, indices 84 to 86 are added at a
        // third each, so wider groups do not count for more.
        int lag = a * p + b - 1;
        if (lag < 0 || lag >= tempoInputLength) continue;
        combOutput[p - 1] += autocorrelation[lag] * periodWeights[p - 1] / (2 * a - 1);
      }
}

void BeatTracker::estimateTempo() {
  subtractLocalMean(tempoInput);
  computeAutocorrelation();
  runCombFilters();
  subtractLocalMean(combOutput);

  double hopsPerMinute = 60.0 * sampleRate / hopSize;
  auto combAt = [&](double period) {
    auto index = static_cast<int32_t>(roundHalfAway(period)) - 1;
    return index >= 0 && index < combLength ? combOutput[index] : 0.0;
  };
  // Each candidate also gathers evidence at twice its tempo: at hop 512 and 44100 Hz, 120 bpm (k =
  // 20) reads periods 43 and 22.
  for (int k = 0; k < tempoCandidates; k++)
    tempoEvidence[k] = combAt(hopsPerMinute / (2 * k + 80)) + combAt(hopsPerMinute / (4 * k + 160));

  double sum = 0.0;
  for (int j = 0; j < tempoCandidates; j++) {
    double m = -1.0;
    for (int i = 0; i < tempoCandidates; i++) m = std::max(m, previousBelief[i] * transitionWeights[i][j]);
    tempoBelief[j] = m * tempoEvidence[j];
    sum += tempoBelief[j];
  }
  // The negated test also catches NaN.
  if (!(sum > 0.0)) {
    // No evidence for any tempo: keep the estimate and start the belief afresh, so the next
    // beat with real onsets can move it again.
    std::fill(previousBelief.begin(), previousBelief.end(), 1.0);
    return;
  }
  double best = -1.0;
  int index = -1;
  for (int j = 0; j < tempoCandidates; j++) {
    // Scaling to a sum of 1 keeps the repeated products from shrinking towards zero.
    tempoBelief[j] /= sum;
    if (tempoBelief[j] > best) {
      best = tempoBelief[j];
      index = j;
    }
    previousBelief[j] = tempoBelief[j];
  }
  beatPeriod = periodForTempo(2 * index + 80);
  // Computed from the rounded period, so 120 bpm is reported as about 120.2.
  if (beatPeriod > 0) tempo = 60.0 / ((hopSize / sampleRate) * beatPeriod);
}

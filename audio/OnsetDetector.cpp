#include "audio/OnsetDetector.h"

#include <algorithm>
#include <cmath>

OnsetDetector::OnsetDetector(int32_t hopSize, int32_t frameSize) { configure(hopSize, frameSize); }

OnsetDetector::~OnsetDetector() { releaseTransform(); }

void OnsetDetector::configure(int32_t hop, int32_t size) {
  hopSize = hop;
  frameSize = size;
  size_t n = static_cast<size_t>(frameSize);
  frame.assign(n, 0.0);
  window.resize(n);
  double last = frameSize - 1;
  for (size_t i = 0; i < n; i++) window[i] = 0.5 * (1.0 - std::cos(2.0 * pi * static_cast<double>(i) / last));
  magnitude.assign(n, 0.0);
  previousMagnitude.assign(n, 0.0);
  phase.assign(n, 1.0);
  previousPhase.assign(n, 1.0);
  phaseBeforePrevious.assign(n, 1.0);
  prepareTransform();
}

void OnsetDetector::releaseTransform() {
  if (!transformReady) return;
  kiss_fft_free(transform);
  transform = nullptr;
  transformReady = false;
}

void OnsetDetector::prepareTransform() {
  releaseTransform();
  size_t n = static_cast<size_t>(frameSize);
  spectrum.assign(2 * n, 0.0);
  transformInput.assign(n, kiss_fft_cpx{0.0f, 0.0f});
  transformOutput.assign(n, kiss_fft_cpx{0.0f, 0.0f});
  transform = kiss_fft_alloc(frameSize, 0, nullptr, nullptr);
  transformReady = true;
}

double OnsetDetector::processHop(const double *samples) {
  std::rotate(frame.begin(), frame.begin() + hopSize, frame.end());
  std::copy(samples, samples + hopSize, frame.end() - hopSize);
  transformFrame();
  return rectifiedComplexDifferenceSum();
}

void OnsetDetector::transformFrame() {
  // The windowed frame rotated by half its length, so that its centre sits at index 0.
  int32_t h = frameSize / 2;
  for (int32_t i = 0; i < h; i++) {
    transformInput[i].r = static_cast<float>(frame[i + h] * window[i + h]);
    transformInput[i].i = 0.0f;
    transformInput[i + h].r = static_cast<float>(frame[i] * window[i]);
    transformInput[i + h].i = 0.0f;
  }
  kiss_fft(transform, transformInput.data(), transformOutput.data());
  for (int32_t i = 0; i < frameSize; i++) {
    spectrum[2 * i] = transformOutput[i].r;
    spectrum[2 * i + 1] = transformOutput[i].i;
  }
}

double OnsetDetector::rectifiedComplexDifferenceSum() {
  // The frame is real, so bin frameSize - i mirrors bin i (same magnitude, opposite phase,
  // the same cosine of the deviation): the lower half is measured and its inner bins count twice.
  double sum = 0.0;
  int32_t half = frameSize / 2;
  for (int32_t i = 0; i <= half; i++) {
    double re = spectrum[2 * i], im = spectrum[2 * i + 1];
    magnitude[i] = std::sqrt(re * re + im * im);
    // The phasor of atan2(im, re); a silent bin has phase 0.
    phase[i] = magnitude[i] > 0.0 ? std::complex<double>(re / magnitude[i], im / magnitude[i]) : 1.0;
    if (magnitude[i] - previousMagnitude[i] > 0.0) {
      // cos(phaseBeforePrevious + phase - 2 x previousPhase)
      double cosine = (phaseBeforePrevious[i] * phase[i] * std::conj(previousPhase[i] * previousPhase[i])).real();
      double m = magnitude[i], p = previousMagnitude[i];
      // Rounding can make the radicand a hair negative when the two nearly match.
      double difference = std::sqrt(std::max(0.0, m * m + p * p - 2.0 * m * p * cosine));
      sum += (i == 0 || i == half) ? difference : 2.0 * difference;
    }
    phaseBeforePrevious[i] = previousPhase[i];
    previousPhase[i] = phase[i];
    previousMagnitude[i] = magnitude[i];
  }
  return sum;
}

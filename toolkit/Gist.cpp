/*
 * Turns one frame of audio samples into an RMS level, a magnitude spectrum and a set of mel band
 * powers. configure() builds whatever depends on the frame size or sampling rate: window, FFT
 * plan, buffers and filters. The constructor and both setters run it, and processAudioFrame relies
 * on those tables and overwrites the results of the frame before. A setter must therefore not run
 * while a frame is being processed.
 */
#include "Gist.h"

#include <algorithm>
#include <cmath>
#include <kiss_fftr.h>

namespace {

double hzToMel(double hz) { return 1127.0 * std::log(1.0 + hz / 700.0); }
double melToHz(double mel) { return 700.0 * (std::exp(mel / 1127.0) - 1.0); }

} // namespace

template <typename T> Gist<T>::Gist(int frameSize, int samplingFrequency)
    : frameSize(frameSize), samplingFrequency(samplingFrequency) {
  configure();
}

template <typename T> Gist<T>::~Gist() { kiss_fftr_free(fft); }

template <typename T> void Gist<T>::setAudioFrameSize(int size) {
  if (size == frameSize) return;
  frameSize = size;
  configure();
}

template <typename T> void Gist<T>::setSamplingFrequency(int frequency) {
  if (frequency == samplingFrequency) return;
  samplingFrequency = frequency;
  configure();
}

template <typename T> void Gist<T>::configure() {
  // kiss_fftr wants an even length; odd sizes lose their last sample.
  frameSize = std::max(2, frameSize & ~1);
  // At least 2 by now, even for a size of zero or less, so n - 1 below cannot be zero.
  int n = frameSize;
  window.resize(n);
  // A Hann window: zero at both ends, so the cut edges of the frame smear less across the
  // spectrum.
  for (int i = 0; i < n; i++) window[i] = static_cast<float>(0.5 * (1.0 - std::cos(2.0 * M_PI * i / (n - 1))));

  kiss_fftr_free(fft);
  // The plan holds for one length only and is made anew with each change.
  fft = kiss_fftr_alloc(n, 0, nullptr, nullptr);
  fftInput.assign(n, 0.0f);
  // A real FFT of n samples gives n / 2 + 1 complex bins, which are n + 2 floats.
  fftOutput.assign(n + 2, 0.0f);
  magnitudeSpectrum.assign(n / 2, 0);
  melSpectrum.assign(melBandCount, 0);

  // Band i rises from edge i to edge i + 1 and falls to edge i + 2; the edges are equally
  // spaced on the mel scale from 0 Hz to the Nyquist frequency.
  int bins = n / 2;
  double top = hzToMel(samplingFrequency / 2.0);
  std::vector<double> edges(melBandCount + 2);
  for (int i = 0; i < melBandCount + 2; i++) edges[i] = melToHz(top * i / (melBandCount + 1));
  melFilters.assign(melBandCount, std::vector<float>(bins, 0.0f));
  for (int band = 0; band < melBandCount; band++) {
    double low = edges[band], centre = edges[band + 1], high = edges[band + 2];
    for (int k = 0; k < bins; k++) {
      // At 44100 Hz and 1024 samples, bin 10 lies at about 430.7 Hz.
      double hz = static_cast<double>(k) * samplingFrequency / n;
      double w = 0.0;
      if (hz > low && hz <= centre) w = (hz - low) / (centre - low);
      else if (hz > centre && hz < high) w = (high - hz) / (high - centre);
      melFilters[band][k] = static_cast<float>(w);
    }
  }
}

template <typename T> void Gist<T>::processAudioFrame(const std::vector<T> &frame) {
  processAudioFrame(frame.data(), frame.size());
}

template <typename T> void Gist<T>::processAudioFrame(const T *samples, size_t count) {
  size_t n = static_cast<size_t>(frameSize);
  size_t used = std::min(count, n);
  double sumSquares = 0.0;
  for (size_t i = 0; i < n; i++) {
    // A short frame is padded with zeros and a long one is cut off.
    float x = i < used ? static_cast<float>(samples[i]) : 0.0f;
    sumSquares += static_cast<double>(x) * x;
    fftInput[i] = x * window[i];
  }
  // Uses the samples before windowing but divides by the full size, so padding lowers the level:
  // ones in half the frame give about 0.71.
  rms = static_cast<T>(std::sqrt(sumSquares / n));

  auto *out = reinterpret_cast<kiss_fft_cpx *>(fftOutput.data());
  kiss_fftr(fft, fftInput.data(), out);
  // The last bin, at the Nyquist frequency, is left out.
  for (size_t k = 0; k < n / 2; k++)
    magnitudeSpectrum[k] = static_cast<T>(std::sqrt(out[k].r * out[k].r + out[k].i * out[k].i));

  for (int band = 0; band < melBandCount; band++) {
    double power = 0.0;
    const auto &filter = melFilters[band];
    for (size_t k = 0; k < n / 2; k++) power += static_cast<double>(magnitudeSpectrum[k]) * magnitudeSpectrum[k] * filter[k];
    melSpectrum[band] = static_cast<T>(power);
  }
}

// The bodies are defined here and not in the header, so another sample type needs its own line.
template class Gist<float>;

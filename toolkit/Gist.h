#pragma once
#include <memory>
#include <vector>

struct kiss_fftr_state;

// Per-frame audio features of one analysis frame: the magnitude spectrum of the
// Hann-windowed frame (frameSize / 2 bins, bin k at k x rate / frameSize Hz, unnormalised),
// 13 mel bands of the power spectrum and the root mean square of the raw samples.
template <typename T> class Gist {
public:
  Gist(int frameSize, int samplingFrequency);
  ~Gist();
  Gist(const Gist &) = delete;
  Gist &operator=(const Gist &) = delete;

  void setAudioFrameSize(int frameSize);
  void setSamplingFrequency(int samplingFrequency);
  int getAudioFrameSize() const { return frameSize; }
  int getSamplingFrequency() const { return samplingFrequency; }

  // Reads frameSize samples; a shorter frame is padded with zeros.
  void processAudioFrame(const std::vector<T> &frame);
  void processAudioFrame(const T *samples, size_t count);

  const std::vector<T> &getMagnitudeSpectrum() const { return magnitudeSpectrum; }
  const std::vector<T> &getMelFrequencySpectrum() const { return melSpectrum; }
  T rootMeanSquare() const { return rms; }

  static constexpr int melBandCount = 13;

private:
  void configure();

  int frameSize;
  int samplingFrequency;
  std::vector<float> window;
  // Triangular filters over the spectrum's bins, one row per mel band.
  std::vector<std::vector<float>> melFilters;
  kiss_fftr_state *fft = nullptr;
  std::vector<float> fftInput;
  std::vector<float> fftOutput;  // interleaved (real, imaginary)
  std::vector<T> magnitudeSpectrum;
  std::vector<T> melSpectrum;
  T rms = 0;
};

#pragma once
#include <complex>
#include <cstdint>
#include <kiss_fft.h>
#include <vector>


// One onset value per hop: the rectified complex spectral difference of a Hann-windowed
// frame against the two hops before it. Large on a sudden spectral change (a drum hit, a
// note attack), near zero on steady sound or silence. Not thread-safe.
class OnsetDetector {
public:
  // frameSize even and at least 2; 1 <= hopSize <= frameSize.
  OnsetDetector(int32_t hopSize, int32_t frameSize);
  ~OnsetDetector();
  OnsetDetector(const OnsetDetector &) = delete;
  OnsetDetector &operator=(const OnsetDetector &) = delete;

  // Sizes everything afresh and forgets the frame and the histories.
  void configure(int32_t hopSize, int32_t frameSize);
  // Reads exactly hopSize samples.
  double processHop(const double *samples);

private:
  void prepareTransform();
  void transformFrame();
  double rectifiedComplexDifferenceSum();
  void releaseTransform();

  // This value, not full-precision pi, shapes the window.
  const double pi = 3.14159265358979;
  int32_t frameSize = 0;
  int32_t hopSize = 0;
  kiss_fft_cfg transform = nullptr;
  std::vector<kiss_fft_cpx> transformInput;
  std::vector<kiss_fft_cpx> transformOutput;
  std::vector<double> spectrum;  // interleaved (real, imaginary) per bin
  bool transformReady = false;
  std::vector<double> frame;
  std::vector<double> window;
  std::vector<double> magnitude;
  std::vector<double> previousMagnitude;
  // Phases are kept as unit phasors: the phase deviation's cosine is then a product of
  // phasors instead of an atan2 and a cosine per bin.
  std::vector<std::complex<double>> phase;
  std::vector<std::complex<double>> previousPhase;
  std::vector<std::complex<double>> phaseBeforePrevious;
};

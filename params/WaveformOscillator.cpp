/*
 * Drives a Parameter from one clock shared by all instances. tick() makes an angle from frequency,
 * clock and phase, waveValue() turns it into a wave height, and tick() maps that between the
 * output bounds, sets the Parameter and records the point in history. Waves move only when
 * advanceClock() is called.
 */
#include "params/WaveformOscillator.h"

#include "ofUtils.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float TwoPi = 6.2831855f;
float waveClock = 0.0f;
} // namespace

// The bounds start at 30% and 70% of the Parameter's range: 3 and 7 for 0..10.
WaveformOscillator::WaveformOscillator(std::shared_ptr<Parameter> parameter)
    : Oscillator(parameter),
      minOutputParam(std::make_shared<Parameter>("Min Output", parameter->min + 0.3f * (parameter->max - parameter->min),
                                                 parameter->min, parameter->max, ParameterType_Oscillator)),
      maxOutputParam(std::make_shared<Parameter>("Max Output", parameter->min + 0.7f * (parameter->max - parameter->min),
                                                 parameter->min, parameter->max, ParameterType_Oscillator)),
      frequencyParam(std::make_shared<Parameter>("Frequency", 1.0f, 0.0f, 10.0f, ParameterType_Oscillator)),
      waveShapeParam(std::make_shared<Parameter>("Wave Shape", 0.0f, 0.0f, 10.0f)), phase(ofRandom(0.0f, TwoPi)) {
  // "enabled" and "Wave Shape" are not saved.
  parameters = {minOutputParam, maxOutputParam, frequencyParam};
}

void WaveformOscillator::advanceClock(float delta) { waveClock += delta; }

float WaveformOscillator::clock() { return waveClock; }

// The two bounds may be set crossed; sorting them here and in maxOutput() keeps lo <= hi in
// tick().
float WaveformOscillator::minOutput() { return std::min(minOutputParam->value, maxOutputParam->value); }

float WaveformOscillator::maxOutput() { return std::max(minOutputParam->value, maxOutputParam->value); }

float WaveformOscillator::waveValue(int shape, float a) {
  float c = a / TwoPi;
  float s = std::sin(a);
  switch (shape) {
  case WaveShape_Sine:
    return s;
  case WaveShape_Square:
    return s >= 0.0f ? 1.0f : -1.0f;
  case WaveShape_Sawtooth:
    return 2.0f * std::fmod(c, 1.0f) - 1.0f;
  case WaveShape_Triangle:
    // Falls from 1 to -1 in the first half turn, then rises: c = 0.25 gives 2 * |0.5 - 1| - 1 = 0.
    return 2.0f * std::fabs(2.0f * std::fmod(c, 1.0f) - 1.0f) - 1.0f;
  case WaveShape_Pulse:
    return std::fmod(c, 1.0f) < 0.1f ? 1.0f : -1.0f;
  case WaveShape_ExpSine:
    return s * std::exp(s);
  case WaveShape_Harmonic:
    // Dividing by the summed weights, 1 + 0.5 + 0.25, keeps the result within -1..1.
    return (s + 0.5f * std::sin(2.0f * a) + 0.25f * std::sin(3.0f * a)) / 1.75f;
  case WaveShape_Rectified:
    return 2.0f * std::fabs(s) - 1.0f;
  case WaveShape_NoiseMod:
    return std::sin(a + 5.0f * ofNoise(0.1f * waveClock));
  case WaveShape_Bitcrush: {
    // Steps of 1/8 stretched by 8/7, so s = 0.9 gives 7/8 * 8/7 = 1; s = -1 gives -1.14, hence the
    // clamp.
    double crushed = std::floor(8.0f * s) * 0.125f * 1.1428571428571428;
    return std::clamp(static_cast<float>(crushed), -1.0f, 1.0f);
  }
  case WaveShape_Moire:
    // The second sine runs 5% faster, so the two drift in and out of step.
    return 0.5f * s + 0.5f * std::sin(1.05f * frequencyParam->value * waveClock + phase);
  default:
    return 0.0f;
  }
}

void WaveformOscillator::tick() {
  if (!enabled->boolValue) return;
  float a = frequencyParam->value * waveClock + phase;
  float s = waveValue(waveShapeParam->intValue, a);
  float u = (s + 1.0f) * 0.5f;
  float lo = minOutput();
  float hi = maxOutput();
  float v = u * (hi - lo) + lo;
  // "Exp. Sine" peaks at e, so u reaches 1.86: bounds 3 and 7 give 10.4, cut to a max of 10.
  v = std::max(v, parameter->min);
  v = std::min(v, parameter->max);
  parameter->setValue(v);
  // A second tick at the same clock (a view drawing this oscillator) adds no point.
  if (!history.empty() && history.back().x == waveClock) {
    history.back().y = v;
    return;
  }
  if (history.size() >= 1000) history.erase(history.begin());
  history.push_back(ImVec2(waveClock, v));
}

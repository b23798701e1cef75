/*
 * Holds the seven values that shape the ring tunnel: three for colour, two for the waves and two
 * for the rings. Each value has a waveform oscillator built on it, so all of them can be animated.
 * The constructor sets defaults and ranges, then passes both lists and the JSON to the base in one
 * call.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class LimboSettings : public ShaderSettings {
public:
  /* The JSON is passed to the base without a move because the constructor needs it again for
     listParameters. */
  LimboSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        colorWarp(std::make_shared<Parameter>("Color Warp", 1.0f, -1.0f, 2.0f)),
        waveFrequency(std::make_shared<Parameter>("Wave Frequency", 0.25f, 0.01f, 1.0f)),
        waveAmplitude(std::make_shared<Parameter>("Wave Amplitude", 2.0f, 0.1f, 5.0f)),
        ringDensity(std::make_shared<Parameter>("Ring Density", 1.0f, 0.1f, 3.0f)),
        ringOffset(std::make_shared<Parameter>("Ring Offset", 0.0f, 0.0f, 1.0f)),
        colorSpeed(std::make_shared<Parameter>("Color Speed", 1.0f, 0.1f, 3.0f)),
        colorPhase(std::make_shared<Parameter>("Color Phase", 0.0f, 0.0f, 1.0f)),
        colorWarpOscillator(std::make_shared<WaveformOscillator>(colorWarp)),
        waveFrequencyOscillator(std::make_shared<WaveformOscillator>(waveFrequency)),
        waveAmplitudeOscillator(std::make_shared<WaveformOscillator>(waveAmplitude)),
        ringDensityOscillator(std::make_shared<WaveformOscillator>(ringDensity)),
        ringOffsetOscillator(std::make_shared<WaveformOscillator>(ringOffset)),
        colorSpeedOscillator(std::make_shared<WaveformOscillator>(colorSpeed)),
        colorPhaseOscillator(std::make_shared<WaveformOscillator>(colorPhase)) {
    listParameters({colorWarp, waveFrequency, waveAmplitude, ringDensity, ringOffset, colorSpeed, colorPhase},
                   {colorWarpOscillator, waveFrequencyOscillator, waveAmplitudeOscillator, ringDensityOscillator,
                    ringOffsetOscillator, colorSpeedOscillator, colorPhaseOscillator},
                   j);
  }

  /* The parameters stand above the oscillators because members are built in declaration order; an
     oscillator declared first would be given a pointer that is not yet built. */
  std::shared_ptr<Parameter> colorWarp;
  /* The range stops at 0.01, short of zero, as the amplitude's does at 0.1. */
  std::shared_ptr<Parameter> waveFrequency;
  std::shared_ptr<Parameter> waveAmplitude;
  std::shared_ptr<Parameter> ringDensity;
  std::shared_ptr<Parameter> ringOffset;
  std::shared_ptr<Parameter> colorSpeed;
  std::shared_ptr<Parameter> colorPhase;
  std::shared_ptr<WaveformOscillator> colorWarpOscillator;
  std::shared_ptr<WaveformOscillator> waveFrequencyOscillator;
  std::shared_ptr<WaveformOscillator> waveAmplitudeOscillator;
  std::shared_ptr<WaveformOscillator> ringDensityOscillator;
  std::shared_ptr<WaveformOscillator> ringOffsetOscillator;
  std::shared_ptr<WaveformOscillator> colorSpeedOscillator;
  std::shared_ptr<WaveformOscillator> colorPhaseOscillator;
};

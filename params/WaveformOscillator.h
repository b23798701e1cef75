#pragma once
#include "params/Oscillator.h"

#include <string>
#include <vector>

// The intValue of "Wave Shape".
enum WaveShape {
  WaveShape_Sine = 0,
  WaveShape_Square,
  WaveShape_Sawtooth,
  WaveShape_Triangle,
  WaveShape_Pulse,
  WaveShape_ExpSine,
  WaveShape_Harmonic,
  WaveShape_Rectified,
  WaveShape_NoiseMod,
  WaveShape_Bitcrush,
  WaveShape_Moire,
  WaveShape_COUNT,
};

// The names the oscillator views show, by WaveShape.
inline const std::vector<std::string> WaveShapeNames = {"Sine Wave", "Square",    "Sawtooth",   "Triangle",
                                                        "Pulse",     "Exp. Sine", "Harmonic",   "Rectified",
                                                        "Noise Mod.", "Bitcrush", "Moire"};

// Sweeps its Parameter along a wave between two output bounds while enabled.
class WaveformOscillator : public Oscillator {
public:
  explicit WaveformOscillator(std::shared_ptr<Parameter> parameter);

  OscillatorType type() override { return OscillatorType_Waveform; }
  // Sets the Parameter from the wave at the shared clock; does not move the clock, so a
  // view may tick what it draws without speeding the wave up.
  void tick() override;

  // The shared clock of every waveform, advanced once per frame by OscillationService.
  static void advanceClock(float delta);
  static float clock();

  float minOutput();
  float maxOutput();
  // The wave at angle a in -1..1 (beyond for "Exp. Sine"); 0 for an unknown shape.
  float waveValue(int shape, float a);

  std::shared_ptr<Parameter> minOutputParam;
  std::shared_ptr<Parameter> maxOutputParam;
  std::shared_ptr<Parameter> frequencyParam;
  std::shared_ptr<Parameter> waveShapeParam;
  bool showOutputRange = true;
  // Random in [0, 2π); never saved.
  float phase;
};

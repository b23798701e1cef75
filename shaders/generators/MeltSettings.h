/*
 * Holds five values for the melting bands and an oscillator for each. The constructor fills the
 * lists, picks the audio-reactive value, then loads and registers, in that order.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class MeltSettings : public ShaderSettings {
public:
  /* The id is copied here, not moved, because it is read twice: once for the base and once for
     this class's own member. */
  MeltSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(shaderId, j, std::move(name)), shaderId(shaderId),
        spread(std::make_shared<Parameter>("Spread", 1.0f, 0.0f, 2.0f)),
        offset(std::make_shared<Parameter>("Offset", 0.0f, -1.0f, 1.0f)),
        cycles(std::make_shared<Parameter>("Cycles", 1.0f, 0.0f, 5.0f)),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 5.0f)),
        smoothness(std::make_shared<Parameter>("Smoothness", 0.6f, 0.0f, 1.0f)),
        spreadOscillator(std::make_shared<WaveformOscillator>(spread)),
        offsetOscillator(std::make_shared<WaveformOscillator>(offset)),
        cyclesOscillator(std::make_shared<WaveformOscillator>(cycles)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        smoothnessOscillator(std::make_shared<WaveformOscillator>(smoothness)) {
    parameters = {spread, speed, smoothness, cycles, offset};
    /* Matches the parameter list entry for entry, so a new value should be added at the same place
       in both. */
    oscillators = {spreadOscillator, speedOscillator, smoothnessOscillator, cyclesOscillator, offsetOscillator};
    /* Spread is already the audio target while the JSON is loaded. */
    audioReactiveParameter = spread;
    load(j);
    registerParameters();
  }

  std::string shaderId;
  std::shared_ptr<Parameter> spread;
  std::shared_ptr<Parameter> offset;
  std::shared_ptr<Parameter> cycles;
  std::shared_ptr<Parameter> speed;
  /* The shader sends 1 minus this value, so the default of 0.6 reaches the program as 0.4. */
  std::shared_ptr<Parameter> smoothness;
  std::shared_ptr<WaveformOscillator> spreadOscillator;
  std::shared_ptr<WaveformOscillator> offsetOscillator;
  std::shared_ptr<WaveformOscillator> cyclesOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> smoothnessOscillator;
};

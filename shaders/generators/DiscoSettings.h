/*
 * Holds two scales, a time scale and a border, each a float with an oscillator, under a name the
 * caller supplies. The constructor builds the parameters, then the oscillators on them, fills both
 * lists, and then loads the saved values and registers.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class DiscoSettings : public ShaderSettings {
public:
  DiscoSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        scaleX(std::make_shared<Parameter>("Scale X", 0.5f, 0.0f, 2.0f)),
        scaleY(std::make_shared<Parameter>("Scale Y", 0.5f, 0.0f, 2.0f)),
        timeScale(std::make_shared<Parameter>("Time Scale", 0.1f, 0.0f, 1.0f)),
        border(std::make_shared<Parameter>("Border", 9.5f, 0.0f, 20.0f)),
        scaleXOscillator(std::make_shared<WaveformOscillator>(scaleX)),
        scaleYOscillator(std::make_shared<WaveformOscillator>(scaleY)),
        timeScaleOscillator(std::make_shared<WaveformOscillator>(timeScale)),
        borderOscillator(std::make_shared<WaveformOscillator>(border)) {
    parameters = {scaleX, scaleY, timeScale, border};
    oscillators = {scaleXOscillator, scaleYOscillator, timeScaleOscillator, borderOscillator};
    /* Needs the lists above: saved values go to listed parameters, so an unlisted one would stay
       at its default. */
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> scaleX;
  std::shared_ptr<Parameter> scaleY;
  std::shared_ptr<Parameter> timeScale;
  std::shared_ptr<Parameter> border;
  /* This and the oscillators after it stay below the four parameters, because they are built from
     them in declaration order. */
  std::shared_ptr<WaveformOscillator> scaleXOscillator;
  std::shared_ptr<WaveformOscillator> scaleYOscillator;
  std::shared_ptr<WaveformOscillator> timeScaleOscillator;
  std::shared_ptr<WaveformOscillator> borderOscillator;
};

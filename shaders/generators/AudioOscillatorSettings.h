/*
 * Holds a shader value, two colours and an outline thickness, with a waveform oscillator for each
 * of the two floats. The constructor builds the defaults, lists them for the base class, loads the
 * JSON and registers last.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class AudioOscillatorSettings : public ShaderSettings {
public:
  AudioOscillatorSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "AudioOscillator"),
        shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
        baseColor(std::make_shared<Parameter>("Base Color", ParameterType_Color)),
        outlineColor(std::make_shared<Parameter>("Outline Color", ParameterType_Color)),
        outlineThickness(std::make_shared<Parameter>("Outline Thickness", 2.0f, 0.0f, 10.0f)),
        shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)),
        outlineThicknessOscillator(std::make_shared<WaveformOscillator>(outlineThickness)) {
    /* The colours need their four components set separately, as their constructor takes no
       default: here opaque white, then opaque cyan for the outline. */
    baseColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f});
    outlineColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{0.0f, 1.0f, 1.0f, 1.0f});
    /* Both lists are filled before load and registerParameters run. */
    parameters = {shaderValue, baseColor, outlineColor, outlineThickness};
    oscillators = {shaderValueOscillator, outlineThicknessOscillator};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> shaderValue;
  std::shared_ptr<Parameter> baseColor;
  std::shared_ptr<Parameter> outlineColor;
  std::shared_ptr<Parameter> outlineThickness;
  /* Declared after the parameters, because members are built in declaration order and each
     oscillator takes a finished one. */
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
  std::shared_ptr<WaveformOscillator> outlineThicknessOscillator;
};

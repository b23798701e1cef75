/*
 * Holds the look of an audio graph line: its width, height and resting level, its colour, and an
 * optional stroke with a width and colour of its own. The constructor builds the values, sets the
 * default colours, fills the base's lists, and then loads and registers.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class AudioGraphSettings : public ShaderSettings {
public:
  AudioGraphSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "AudioGraph"),
        thickness(std::make_shared<Parameter>("Thickness", 2.0f, 0.1f, 20.0f)),
        amplitude(std::make_shared<Parameter>("Amplitude", 1.0f, 0.0f, 5.0f)),
        yTranslate(std::make_shared<Parameter>("Y Translate", 0.5f, 0.0f, 1.0f)),
        stroke(std::make_shared<Parameter>("Stroke", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
        strokeThickness(std::make_shared<Parameter>("Stroke Thickness", 1.0f, 0.1f, 10.0f)),
        color(std::make_shared<Parameter>("Color", ParameterType_Color)),
        strokeColor(std::make_shared<Parameter>("Stroke Color", ParameterType_Color)),
        thicknessOscillator(std::make_shared<WaveformOscillator>(thickness)),
        amplitudeOscillator(std::make_shared<WaveformOscillator>(amplitude)),
        yTranslateOscillator(std::make_shared<WaveformOscillator>(yTranslate)) {
    // Both colours get their arrays before load runs, so a saved colour is not overwritten by the
    // default.
    color->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{0.39f, 0.78f, 1.0f, 1.0f});
    strokeColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f});
    parameters = {thickness, amplitude, yTranslate, stroke, strokeThickness, color, strokeColor};
    // Shorter than the parameter list: the stroke switch, its thickness and the two colours have
    // no oscillator.
    oscillators = {thicknessOscillator, amplitudeOscillator, yTranslateOscillator};
    // Must follow the two lists, since load is given the json alone.
    load(j);
    registerParameters();
  }

  // Line width in pixels.
  std::shared_ptr<Parameter> thickness;
  std::shared_ptr<Parameter> amplitude;
  // Where silence lies, from the bottom (0) to the top (1).
  std::shared_ptr<Parameter> yTranslate;
  // A switch that starts at 0, which is off.
  std::shared_ptr<Parameter> stroke;
  // Has its own range, 0.1 to 10, half the upper limit of thickness.
  std::shared_ptr<Parameter> strokeThickness;
  std::shared_ptr<Parameter> color;
  std::shared_ptr<Parameter> strokeColor;
  // The oscillators stay below the parameters they are constructed from, because members are
  // initialised in declaration order.
  std::shared_ptr<WaveformOscillator> thicknessOscillator;
  std::shared_ptr<WaveformOscillator> amplitudeOscillator;
  std::shared_ptr<WaveformOscillator> yTranslateOscillator;
};

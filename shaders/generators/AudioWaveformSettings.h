/*
 * Holds the look and pace of the waveform lines: six parameters, five of them with an oscillator.
 * The constructor creates each parameter with its default and range, wraps it, lists everything
 * for the base class, then loads the JSON and registers.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class AudioWaveformSettings : public ShaderSettings {
public:
  AudioWaveformSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        thickness(std::make_shared<Parameter>("Thickness", 1.0f, 0.5f, 5.0f)),
        lineCount(std::make_shared<Parameter>("Line Count", 5.0f, 1.0f, 15.0f, ParameterType_Selector)),
        amplitude(std::make_shared<Parameter>("Amplitude", 1.0f, 0.0f, 3.0f)),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 5.0f)),
        colorShift(std::make_shared<Parameter>("Color Shift", 0.0f, 0.0f, 6.2831855f)),
        glowIntensity(std::make_shared<Parameter>("Glow Intensity", 1.0f, 0.1f, 3.0f)),
        thicknessOscillator(std::make_shared<WaveformOscillator>(thickness)),
        amplitudeOscillator(std::make_shared<WaveformOscillator>(amplitude)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        colorShiftOscillator(std::make_shared<WaveformOscillator>(colorShift)),
        glowIntensityOscillator(std::make_shared<WaveformOscillator>(glowIntensity)) {
    /* "Line Count" is a selector and has no oscillator, so the second list is one shorter than the
       first. */
    parameters = {thickness, lineCount, amplitude, speed, colorShift, glowIntensity};
    oscillators = {thicknessOscillator, amplitudeOscillator, speedOscillator, colorShiftOscillator,
                   glowIntensityOscillator};
    /* Names "Amplitude" as the parameter for audio to act on, before load and registration run. */
    audioReactiveParameter = amplitude;
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> thickness;
  /* The shader sends this one's whole-number copy, intValue, not its float. */
  std::shared_ptr<Parameter> lineCount;
  std::shared_ptr<Parameter> amplitude;
  /* Not a uniform: the shader multiplies its clock by it. */
  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> colorShift;
  std::shared_ptr<Parameter> glowIntensity;
  /* The oscillators must stay below the parameters: members are built in declaration order, and
     each oscillator takes a finished parameter. */
  std::shared_ptr<WaveformOscillator> thicknessOscillator;
  std::shared_ptr<WaveformOscillator> amplitudeOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> colorShiftOscillator;
  std::shared_ptr<WaveformOscillator> glowIntensityOscillator;
};

/*
 * Holds the controls of the curve generator: three floats with oscillators and one colour without.
 * The constructor fills the base's two lists itself and then calls load and registerParameters, so
 * the colour can be kept out of them.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// "Color Cycle" is held outside the list: shown and sent, but neither saved nor registered.
class PsycurvesSettings : public ShaderSettings {
public:
  PsycurvesSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        rotationAngle(std::make_shared<Parameter>("Rotation Angle", 45.0f, 0.0f, 360.0f)),
        patternDensity(std::make_shared<Parameter>("Pattern Density", 15.0f, 5.0f, 30.0f)),
        colorCycle(std::make_shared<Parameter>("Color Cycle", ParameterType_Color)),
        timeScale(std::make_shared<Parameter>("Time Scale", 1.0f, 0.1f, 5.0f)),
        rotationAngleOscillator(std::make_shared<WaveformOscillator>(rotationAngle)),
        patternDensityOscillator(std::make_shared<WaveformOscillator>(patternDensity)),
        timeScaleOscillator(std::make_shared<WaveformOscillator>(timeScale)) {
    // The colour starts as opaque white, and since load(j) isn't given it through the list, each
    // new node begins with this value.
    colorCycle->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{1, 1, 1, 1});
    // Adding colorCycle here would make it a saved and registered parameter.
    parameters = {rotationAngle, patternDensity, timeScale};
    oscillators = {rotationAngleOscillator, patternDensityOscillator, timeScaleOscillator};
    // Neither this call nor the next is passed the lists, so both lists have to be filled by now.
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> rotationAngle;
  std::shared_ptr<Parameter> patternDensity;
  std::shared_ptr<Parameter> colorCycle;
  std::shared_ptr<Parameter> timeScale;
  std::shared_ptr<WaveformOscillator> rotationAngleOscillator;
  std::shared_ptr<WaveformOscillator> patternDensityOscillator;
  std::shared_ptr<WaveformOscillator> timeScaleOscillator;
};

/*
 * Holds the night sky's six values with an oscillator for each. The constructor builds the values
 * first, wraps them, and passes both lists with the JSON to listParameters; the shader reads them
 * when it sets its uniforms.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class GalaxySettings : public ShaderSettings {
public:
  /* The caller supplies the name. The oscillators copy the parameters' pointers, so the parameters
     have to stay declared above them: initialisation follows declaration order, whatever order is
     written here. */
  GalaxySettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        colorScale(std::make_shared<Parameter>("Color Scale", 1.0f, 0.0f, 2.0f)),
        starCount(std::make_shared<Parameter>("Star Count", 1.0f, 0.0f, 5.0f)),
        moonPhase(std::make_shared<Parameter>("Moon Phase", 0.0f, 0.0f, 1.0f)),
        skyBrightness(std::make_shared<Parameter>("Sky Brightness", 1.0f, 0.0f, 5.0f)),
        galaxyScale(std::make_shared<Parameter>("Galaxy Scale", 1.0f, 0.1f, 5.0f)),
        cameraSpeed(std::make_shared<Parameter>("Camera Speed", 1.0f, 0.0f, 5.0f)),
        colorScaleOscillator(std::make_shared<WaveformOscillator>(colorScale)),
        starCountOscillator(std::make_shared<WaveformOscillator>(starCount)),
        moonPhaseOscillator(std::make_shared<WaveformOscillator>(moonPhase)),
        skyBrightnessOscillator(std::make_shared<WaveformOscillator>(skyBrightness)),
        galaxyScaleOscillator(std::make_shared<WaveformOscillator>(galaxyScale)),
        cameraSpeedOscillator(std::make_shared<WaveformOscillator>(cameraSpeed)) {
    /* Both lists run in the same order; keep them in step when adding a value. */
    listParameters({colorScale, starCount, moonPhase, skyBrightness, galaxyScale, cameraSpeed},
                   {colorScaleOscillator, starCountOscillator, moonPhaseOscillator, skyBrightnessOscillator,
                    galaxyScaleOscillator, cameraSpeedOscillator},
                   j);
  }

  std::shared_ptr<Parameter> colorScale;
  /* A float that is sent unrounded, so 1.5 reaches the program as 1.5. */
  std::shared_ptr<Parameter> starCount;
  /* Starts at the low end of its range, where the other values start at 1. */
  std::shared_ptr<Parameter> moonPhase;
  std::shared_ptr<Parameter> skyBrightness;
  /* The only value here whose minimum is above zero. */
  std::shared_ptr<Parameter> galaxyScale;
  std::shared_ptr<Parameter> cameraSpeed;
  std::shared_ptr<WaveformOscillator> colorScaleOscillator;
  std::shared_ptr<WaveformOscillator> starCountOscillator;
  std::shared_ptr<WaveformOscillator> moonPhaseOscillator;
  std::shared_ptr<WaveformOscillator> skyBrightnessOscillator;
  std::shared_ptr<WaveformOscillator> galaxyScaleOscillator;
  std::shared_ptr<WaveformOscillator> cameraSpeedOscillator;
};

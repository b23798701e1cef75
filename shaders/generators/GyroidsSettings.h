/*
 * Holds the six parameters of the gyroid picture and waveform oscillators for all but the Fresnel
 * colour. The constructor builds parameters first, oscillators on top of them, and then passes
 * both lists and the JSON to listParameters. Two of the values do more than feed uniforms:
 * GyroidsShader also derives its compile-time switches from them.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class GyroidsSettings : public ShaderSettings {
public:
  GyroidsSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        paletteMorph(std::make_shared<Parameter>("Palette Morph", 0.0f, 0.0f, 1.0f)),
        gyroidComplexity(std::make_shared<Parameter>("Gyroid Complexity", 1.0f, 0.1f, 5.0f)),
        surfaceDistortion(std::make_shared<Parameter>("Surface Distortion", 0.0f, 0.0f, 0.5f)),
        maxSteps(std::make_shared<Parameter>("Max Steps", 100, 20, 200)),
        aoIntensity(std::make_shared<Parameter>("AO Intensity", 1.0f, 0.0f, 2.0f)),
        fresnel(std::make_shared<Parameter>("Fresnel", ParameterType_Color)),
        paletteMorphOscillator(std::make_shared<WaveformOscillator>(paletteMorph)),
        gyroidComplexityOscillator(std::make_shared<WaveformOscillator>(gyroidComplexity)),
        surfaceDistortionOscillator(std::make_shared<WaveformOscillator>(surfaceDistortion)),
        maxStepsOscillator(std::make_shared<WaveformOscillator>(maxSteps)),
        aoIntensityOscillator(std::make_shared<WaveformOscillator>(aoIntensity)) {
    listParameters({paletteMorph, gyroidComplexity, surfaceDistortion, maxSteps, aoIntensity, fresnel},
                   {paletteMorphOscillator, gyroidComplexityOscillator, surfaceDistortionOscillator,
                    maxStepsOscillator, aoIntensityOscillator},
                   j);
  }

  std::shared_ptr<Parameter> paletteMorph;
  // Starts at exactly 1, the highest value at which GyroidsShader still leaves FINEST_GYROID out.
  std::shared_ptr<Parameter> gyroidComplexity;
  // Starts at 0, which keeps SURFACE_DISTORTION out of the program; the smallest value above that
  // brings it in.
  std::shared_ptr<Parameter> surfaceDistortion;
  // A float row; the program receives the int copy.
  std::shared_ptr<Parameter> maxSteps;
  std::shared_ptr<Parameter> aoIntensity;
  // The rim colour; black leaves the surface unrimmed.
  std::shared_ptr<Parameter> fresnel;
  // Keep the oscillators below the parameters they are built from, since members are initialised
  // in declaration order.
  std::shared_ptr<WaveformOscillator> paletteMorphOscillator;
  std::shared_ptr<WaveformOscillator> gyroidComplexityOscillator;
  std::shared_ptr<WaveformOscillator> surfaceDistortionOscillator;
  std::shared_ptr<WaveformOscillator> maxStepsOscillator;
  std::shared_ptr<WaveformOscillator> aoIntensityOscillator;
};

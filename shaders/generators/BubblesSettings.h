/*
 * Holds eight floats for the bubble layers, each paired with an oscillator. The constructor
 * creates them with defaults and ranges, lists both sets, then loads the JSON and registers. Most
 * go to the program as uniforms, while the speed is first turned into a rise for each layer on the
 * CPU.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class BubblesSettings : public ShaderSettings {
public:
  BubblesSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Bubbles"),
        maxIterations(std::make_shared<Parameter>("Max Iterations", 12.0f, 4.0f, 24.0f)),
        nearPlane(std::make_shared<Parameter>("Near Plane", 4.0f, 1.0f, 8.0f)),
        fadeIntensity(std::make_shared<Parameter>("Fade Intensity", 0.25f, 0.1f, 1.0f)),
        bubbleOpacity(std::make_shared<Parameter>("Bubble Opacity", 1.0f, 0.1f, 1.0f)),
        bubbleSize(std::make_shared<Parameter>("Bubble Size", 0.475f, 0.1f, 1.0f)),
        bubbleSpeed(std::make_shared<Parameter>("Bubble Speed", 0.25f, 0.1f, 1.0f)),
        colorIntensity(std::make_shared<Parameter>("Color Intensity", 1.5f, 0.5f, 3.0f)),
        lightIntensity(std::make_shared<Parameter>("Light Intensity", 2.0f, 0.5f, 4.0f)),
        maxIterationsOscillator(std::make_shared<WaveformOscillator>(maxIterations)),
        nearPlaneOscillator(std::make_shared<WaveformOscillator>(nearPlane)),
        fadeIntensityOscillator(std::make_shared<WaveformOscillator>(fadeIntensity)),
        bubbleOpacityOscillator(std::make_shared<WaveformOscillator>(bubbleOpacity)),
        bubbleSizeOscillator(std::make_shared<WaveformOscillator>(bubbleSize)),
        bubbleSpeedOscillator(std::make_shared<WaveformOscillator>(bubbleSpeed)),
        colorIntensityOscillator(std::make_shared<WaveformOscillator>(colorIntensity)),
        lightIntensityOscillator(std::make_shared<WaveformOscillator>(lightIntensity)) {
    // Parameters and oscillators are listed in the same order, which makes a missing pair easy to
    // spot when one is added.
    parameters = {maxIterations, nearPlane,  fadeIntensity,  bubbleOpacity,
                  bubbleSize,    bubbleSpeed, colorIntensity, lightIntensity};
    oscillators = {maxIterationsOscillator, nearPlaneOscillator,   fadeIntensityOscillator,
                   bubbleOpacityOscillator, bubbleSizeOscillator,  bubbleSpeedOscillator,
                   colorIntensityOscillator, lightIntensityOscillator};
    // Loading comes after the defaults and lists are in place, and registration comes last.
    load(j);
    registerParameters();
  }

  // How many layers of bubbles the program looks through; a float, so it sweeps smoothly.
  std::shared_ptr<Parameter> maxIterations;
  // Depth of the first layer. Each further layer lies 0.8 deeper, so the default 4 gives 4, 4.8,
  // 5.6 and so on.
  std::shared_ptr<Parameter> nearPlane;
  std::shared_ptr<Parameter> fadeIntensity;
  std::shared_ptr<Parameter> bubbleOpacity;
  // Goes to both the cell pass and the main pass, which must agree on it within a frame.
  std::shared_ptr<Parameter> bubbleSize;
  // Not sent as it is: the shader works it, the time and the layer's depth into "layerRise".
  std::shared_ptr<Parameter> bubbleSpeed;
  std::shared_ptr<Parameter> colorIntensity;
  std::shared_ptr<Parameter> lightIntensity;
  // The oscillators must stay below the parameters, since members are built in declaration order
  // and each oscillator is given a finished parameter.
  std::shared_ptr<WaveformOscillator> maxIterationsOscillator;
  std::shared_ptr<WaveformOscillator> nearPlaneOscillator;
  std::shared_ptr<WaveformOscillator> fadeIntensityOscillator;
  std::shared_ptr<WaveformOscillator> bubbleOpacityOscillator;
  std::shared_ptr<WaveformOscillator> bubbleSizeOscillator;
  std::shared_ptr<WaveformOscillator> bubbleSpeedOscillator;
  std::shared_ptr<WaveformOscillator> colorIntensityOscillator;
  std::shared_ptr<WaveformOscillator> lightIntensityOscillator;
};

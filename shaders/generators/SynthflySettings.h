/*
 * Holds the eight sliders of the Synthfly generator and one oscillator for each. The oscillators
 * have no named members: they live only in the inherited list, and SynthflyShader looks them up by
 * parameter when it draws the panel.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class SynthflySettings : public ShaderSettings {
public:
  SynthflySettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Synthfly"),
        planeDistance(std::make_shared<Parameter>("Plane Distance", 0.5f, 0.1f, 2.0f)),
        maxPlanes(std::make_shared<Parameter>("Max Planes", 24.0f, 4.0f, 48.0f)),
        fadeStart(std::make_shared<Parameter>("Fade Start", 22.0f, 2.0f, 47.0f)),
        alphaCutoff(std::make_shared<Parameter>("Alpha Cutoff", 0.95f, 0.5f, 1.0f)),
        octaveScale(std::make_shared<Parameter>("Octave Scale", 0.35f, 0.1f, 1.0f)),
        frequencyScale(std::make_shared<Parameter>("Frequency Scale", 1.8f, 0.5f, 4.0f)),
        channelHeight(std::make_shared<Parameter>("Channel Height", 0.0125f, 0.001f, 0.05f)),
        sunScale(std::make_shared<Parameter>("Sun Scale", 25.0f, 5.0f, 50.0f)) {
    parameters = {planeDistance, maxPlanes, fadeStart, alphaCutoff, octaveScale, frequencyScale, channelHeight, sunScale};
    /* Walks the finished parameter list, so a slider added there gets its oscillator without
       further code, and both lists keep the same order. */
    for (auto &parameter : parameters) oscillators.push_back(std::make_shared<WaveformOscillator>(parameter));
    /* Comes after both lists are filled: load receives just the JSON, so it can reach the
       parameters only through what the object already holds. */
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> planeDistance;
  /* A float despite counting planes, and sent to the program as one, so values between whole
     numbers can occur. */
  std::shared_ptr<Parameter> maxPlanes;
  std::shared_ptr<Parameter> fadeStart;
  std::shared_ptr<Parameter> alphaCutoff;
  std::shared_ptr<Parameter> octaveScale;
  std::shared_ptr<Parameter> frequencyScale;
  std::shared_ptr<Parameter> channelHeight;
  std::shared_ptr<Parameter> sunScale;
};

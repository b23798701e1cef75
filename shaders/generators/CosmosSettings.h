/*
 * Holds the sun, warp and star values of the cosmos generator, ten floats with an oscillator
 * apiece. Construction runs from parameters to oscillators to listParameters, which also receives
 * the saved JSON. CosmosShader names the members one by one, in its panel and again in its
 * uniforms, so a value added here needs a line in both places.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class CosmosSettings : public ShaderSettings {
public:
  // The id is moved into the base, while j is passed on without a move because listParameters
  // needs it again at the end.
  CosmosSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Cosmos"),
        shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
        warp(std::make_shared<Parameter>("Warp", 0.03f, 0.0f, 0.2f)),
        sunSize(std::make_shared<Parameter>("Sun Size", 3.25f, 0.0f, 10.0f)),
        sunColorR(std::make_shared<Parameter>("Sun Color R", 1.0f, 0.0f, 5.0f)),
        sunColorG(std::make_shared<Parameter>("Sun Color G", 0.5f, 0.0f, 5.0f)),
        sunColorB(std::make_shared<Parameter>("Sun Color B", 2.1f, 0.0f, 5.0f)),
        sunSpread(std::make_shared<Parameter>("Sun Spread", 0.4f, 0.1f, 3.0f)),
        starCount(std::make_shared<Parameter>("Star Count", 3.0f, 0.0f, 15.0f)),
        starScale(std::make_shared<Parameter>("Star Scale", 1.0f, 0.0f, 5.0f)),
        starBrightness(std::make_shared<Parameter>("Star Brightness", 0.7f, 0.0f, 2.0f)),
        shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)),
        warpOscillator(std::make_shared<WaveformOscillator>(warp)),
        sunSizeOscillator(std::make_shared<WaveformOscillator>(sunSize)),
        sunColorROscillator(std::make_shared<WaveformOscillator>(sunColorR)),
        sunColorGOscillator(std::make_shared<WaveformOscillator>(sunColorG)),
        sunColorBOscillator(std::make_shared<WaveformOscillator>(sunColorB)),
        sunSpreadOscillator(std::make_shared<WaveformOscillator>(sunSpread)),
        starCountOscillator(std::make_shared<WaveformOscillator>(starCount)),
        starScaleOscillator(std::make_shared<WaveformOscillator>(starScale)),
        starBrightnessOscillator(std::make_shared<WaveformOscillator>(starBrightness)) {
    // shaderValue and its oscillator are listed like the rest, although the panel has no row for
    // them.
    listParameters({shaderValue, warp, sunSize, sunColorR, sunColorG, sunColorB, sunSpread, starCount, starScale,
                    starBrightness},
                   {shaderValueOscillator, warpOscillator, sunSizeOscillator, sunColorROscillator, sunColorGOscillator,
                    sunColorBOscillator, sunSpreadOscillator, starCountOscillator, starScaleOscillator,
                    starBrightnessOscillator},
                   j);
  }

  // Sent, but shown on no panel row.
  std::shared_ptr<Parameter> shaderValue;
  std::shared_ptr<Parameter> warp;
  std::shared_ptr<Parameter> sunSize;
  // Three floats rather than one colour parameter, so a channel can pass 1 (blue starts at 2.1 and
  // its range ends at 5) and can have its own oscillator. CosmosShader joins them into one vector.
  std::shared_ptr<Parameter> sunColorR;
  std::shared_ptr<Parameter> sunColorG;
  std::shared_ptr<Parameter> sunColorB;
  // The range starts at 0.1, not at 0 like the other values here.
  std::shared_ptr<Parameter> sunSpread;
  // A float shown as an int row: the number of star layers.
  std::shared_ptr<Parameter> starCount;
  std::shared_ptr<Parameter> starScale;
  std::shared_ptr<Parameter> starBrightness;
  // From here on, each member is built from a parameter above it. Members initialise in
  // declaration order, so moving one above its parameter would hand it a pointer not yet
  // constructed.
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
  std::shared_ptr<WaveformOscillator> warpOscillator;
  std::shared_ptr<WaveformOscillator> sunSizeOscillator;
  std::shared_ptr<WaveformOscillator> sunColorROscillator;
  std::shared_ptr<WaveformOscillator> sunColorGOscillator;
  std::shared_ptr<WaveformOscillator> sunColorBOscillator;
  std::shared_ptr<WaveformOscillator> sunSpreadOscillator;
  std::shared_ptr<WaveformOscillator> starCountOscillator;
  std::shared_ptr<WaveformOscillator> starScaleOscillator;
  std::shared_ptr<WaveformOscillator> starBrightnessOscillator;
};

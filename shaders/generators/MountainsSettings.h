/*
 * Holds twelve values for the mountain scene: three colours and nine plain numbers. Eight of the
 * numbers have an oscillator; alpha and the colours have none. The constructor builds the
 * parameters, gives two of the colours a starting value, and only then passes the lists and the
 * JSON to the base.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// The three colours are float parameters whose colour is what the panel edits and the program
// receives. "Slide" starts at -0.1, so its range reaches below zero.
class MountainsSettings : public ShaderSettings {
public:
  MountainsSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        background(std::make_shared<Parameter>("Background Color", 1.0f, -1.0f, 2.0f)),
        mountainColor(std::make_shared<Parameter>("Mountain Color", 1.0f, -1.0f, 2.0f)),
        valleyColor(std::make_shared<Parameter>("Valley Color", 1.0f, -1.0f, 2.0f)),
        alpha(std::make_shared<Parameter>("Alpha", 1.0f, 0.0f, 1.0f)),
        heightScale(std::make_shared<Parameter>("Height Scale", 0.5f, 0.0f, 2.0f)),
        yTranslate(std::make_shared<Parameter>("Y Translate", 1.0f, -2.0f, 2.0f)),
        zDistance(std::make_shared<Parameter>("Z Distance", 1.0f, 0.0f, 2.0f)),
        crinkle(std::make_shared<Parameter>("Crinkle", 0.8f, 0.0f, 3.0f)),
        stretch(std::make_shared<Parameter>("Stretch", 0.6f, 0.0f, 1.0f)),
        slide(std::make_shared<Parameter>("Slide", -0.1f, -1.0f, 1.0f)),
        angle(std::make_shared<Parameter>("Angle", 0.8f, 0.0f, 1.0f)),
        fade(std::make_shared<Parameter>("Fade", 0.3f, 0.0f, 0.5f)),
        heightScaleOscillator(std::make_shared<WaveformOscillator>(heightScale)),
        yTranslateOscillator(std::make_shared<WaveformOscillator>(yTranslate)),
        zDistanceOscillator(std::make_shared<WaveformOscillator>(zDistance)),
        crinkleOscillator(std::make_shared<WaveformOscillator>(crinkle)),
        stretchOscillator(std::make_shared<WaveformOscillator>(stretch)),
        slideOscillator(std::make_shared<WaveformOscillator>(slide)),
        angleOscillator(std::make_shared<WaveformOscillator>(angle)),
        fadeOscillator(std::make_shared<WaveformOscillator>(fade)) {
    // Mountains and valleys both start as full white. This has to come before listParameters
    // receives the JSON, because assigning a new array afterwards would throw away a loaded
    // colour.
    mountainColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{1, 1, 1, 1});
    valleyColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{1, 1, 1, 1});
    // The lists hold twelve parameters and eight oscillators in different orders, so an index in
    // one does not find its partner in the other. For example, zDistance is ninth among the
    // parameters, while its oscillator is third. What ties them together is the parameter each
    // oscillator was built with.
    listParameters({background, alpha, heightScale, yTranslate, crinkle, stretch, slide, angle, zDistance,
                    mountainColor, valleyColor, fade},
                   {heightScaleOscillator, yTranslateOscillator, zDistanceOscillator, crinkleOscillator,
                    stretchOscillator, slideOscillator, angleOscillator, fadeOscillator},
                   j);
  }

  // Not the base's "Background Color" member: this one is listed, saved and sent.
  std::shared_ptr<Parameter> background;
  std::shared_ptr<Parameter> mountainColor;
  std::shared_ptr<Parameter> valleyColor;
  // Becomes the fourth component of the background colour sent to the program.
  std::shared_ptr<Parameter> alpha;
  std::shared_ptr<Parameter> heightScale;
  std::shared_ptr<Parameter> yTranslate;
  std::shared_ptr<Parameter> zDistance;
  // Reaches the program as "rotateX"; stretch, slide and angle follow as "rotateY", "rotateZ" and
  // "rotateW".
  std::shared_ptr<Parameter> crinkle;
  std::shared_ptr<Parameter> stretch;
  std::shared_ptr<Parameter> slide;
  std::shared_ptr<Parameter> angle;
  std::shared_ptr<Parameter> fade;
  // The oscillators are declared after the values they are built from, and must stay there to be
  // given finished pointers.
  std::shared_ptr<WaveformOscillator> heightScaleOscillator;
  std::shared_ptr<WaveformOscillator> yTranslateOscillator;
  std::shared_ptr<WaveformOscillator> zDistanceOscillator;
  std::shared_ptr<WaveformOscillator> crinkleOscillator;
  std::shared_ptr<WaveformOscillator> stretchOscillator;
  std::shared_ptr<WaveformOscillator> slideOscillator;
  std::shared_ptr<WaveformOscillator> angleOscillator;
  std::shared_ptr<WaveformOscillator> fadeOscillator;
};

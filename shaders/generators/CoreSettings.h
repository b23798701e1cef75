/*
 * Holds eight floats for the core generator, each with its own oscillator. The constructor builds
 * the parameters first, then an oscillator on each, and hands both lists and the saved JSON to
 * listParameters. CoreShader copies the current values into uniforms and leaves the panel to its
 * base.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class CoreSettings : public ShaderSettings {
public:
  CoreSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Core"),
        shapeDistance(std::make_shared<Parameter>("Shape Distance", 0.5f, 0.0f, 5.0f)),
        speed(std::make_shared<Parameter>("Speed", 0.5f, 0.0f, 1.0f)),
        count(std::make_shared<Parameter>("Count", 20.0f, 1.0f, 50.0f)),
        colorOffsetR(std::make_shared<Parameter>("Color Offset R", 0.0f, -5.0f, 5.0f)),
        colorOffsetG(std::make_shared<Parameter>("Color Offset G", 1.0f, -5.0f, 5.0f)),
        colorOffsetB(std::make_shared<Parameter>("Color Offset B", 2.0f, -5.0f, 5.0f)),
        rate(std::make_shared<Parameter>("Rate", 2.0f, 0.0f, 10.0f)),
        rotationOffset(std::make_shared<Parameter>("Rotation Offset", 0.1f, 0.0f, 1.0f)),
        shapeDistanceOscillator(std::make_shared<WaveformOscillator>(shapeDistance)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        countOscillator(std::make_shared<WaveformOscillator>(count)),
        colorOffsetROscillator(std::make_shared<WaveformOscillator>(colorOffsetR)),
        colorOffsetGOscillator(std::make_shared<WaveformOscillator>(colorOffsetG)),
        colorOffsetBOscillator(std::make_shared<WaveformOscillator>(colorOffsetB)),
        rateOscillator(std::make_shared<WaveformOscillator>(rate)),
        rotationOffsetOscillator(std::make_shared<WaveformOscillator>(rotationOffset)) {
    /* A new parameter needs an entry here as well as a member and an initialiser, and its own line
       in CoreShader::setUniforms, or the program never receives it. */
    listParameters({shapeDistance, speed, count, colorOffsetR, colorOffsetG, colorOffsetB, rate, rotationOffset},
                   {shapeDistanceOscillator, speedOscillator, countOscillator, colorOffsetROscillator,
                    colorOffsetGOscillator, colorOffsetBOscillator, rateOscillator, rotationOffsetOscillator},
                   j);
  }

  std::shared_ptr<Parameter> shapeDistance;
  std::shared_ptr<Parameter> speed;
  /* Stays a float on its way to the program: 20.5 is sent as 20.5, not cut to 20. */
  std::shared_ptr<Parameter> count;
  /* The three offsets start one apart, at 0, 1 and 2, so the channels begin with different values;
     each has a range from -5 to 5. */
  std::shared_ptr<Parameter> colorOffsetR;
  std::shared_ptr<Parameter> colorOffsetG;
  std::shared_ptr<Parameter> colorOffsetB;
  std::shared_ptr<Parameter> rate;
  std::shared_ptr<Parameter> rotationOffset;
  /* The oscillators come after the parameters because members initialise in declaration order,
     whatever the order of the initialiser list. */
  std::shared_ptr<WaveformOscillator> shapeDistanceOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> countOscillator;
  std::shared_ptr<WaveformOscillator> colorOffsetROscillator;
  std::shared_ptr<WaveformOscillator> colorOffsetGOscillator;
  std::shared_ptr<WaveformOscillator> colorOffsetBOscillator;
  std::shared_ptr<WaveformOscillator> rateOscillator;
  std::shared_ptr<WaveformOscillator> rotationOffsetOscillator;
};

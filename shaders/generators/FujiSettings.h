/*
 * Holds the values of the Fuji scene, each with an oscillator built on the same shared pointer.
 * The constructor hands both lists and the JSON to listParameters; FujiShader later walks the
 * oscillator list to build its panel and reads the values for its uniforms and clock.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class FujiSettings : public ShaderSettings {
public:
  // The two lists do not line up by index: the parameters start with cloud1Y and the oscillators
  // with cloud1X. Match them through an oscillator's own parameter, not by position. The
  // parameters are declared first, so the oscillators get finished pointers.
  FujiSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        speed(std::make_shared<Parameter>("speed", 1.0f, 0.0f, 2.0f)),
        cloud1Y(std::make_shared<Parameter>("cloud1Y", 0.0f, -0.5f, 0.5f)),
        cloud1X(std::make_shared<Parameter>("cloud1X", 0.0f, 0.0f, 1.0f)),
        cloud2Y(std::make_shared<Parameter>("cloud2Y", 0.0f, -0.5f, 0.5f)),
        cloud2X(std::make_shared<Parameter>("cloud2X", 0.0f, 0.0f, 1.0f)),
        sunSize(std::make_shared<Parameter>("Sun Size", 0.3f, 0.01f, 1.0f)),
        snowLevel(std::make_shared<Parameter>("Snow Level", 0.2f, -0.5f, 1.0f)),
        gridDensity(std::make_shared<Parameter>("Grid Density", 0.01f, 0.001f, 0.1f)),
        fujiSteepness(std::make_shared<Parameter>("Fuji Steepness", 0.5f, 0.1f, 1.5f)),
        gridAngle(std::make_shared<Parameter>("Grid Angle", 1.0f, 0.0f, 2.0f)),
        gridSquareSize(std::make_shared<Parameter>("Grid Square Size", 1.0f, 0.1f, 10.0f)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        cloud1YOscillator(std::make_shared<WaveformOscillator>(cloud1Y)),
        cloud1XOscillator(std::make_shared<WaveformOscillator>(cloud1X)),
        cloud2YOscillator(std::make_shared<WaveformOscillator>(cloud2Y)),
        cloud2XOscillator(std::make_shared<WaveformOscillator>(cloud2X)),
        sunSizeOscillator(std::make_shared<WaveformOscillator>(sunSize)),
        snowLevelOscillator(std::make_shared<WaveformOscillator>(snowLevel)),
        gridDensityOscillator(std::make_shared<WaveformOscillator>(gridDensity)),
        fujiSteepnessOscillator(std::make_shared<WaveformOscillator>(fujiSteepness)),
        gridAngleOscillator(std::make_shared<WaveformOscillator>(gridAngle)),
        gridSquareSizeOscillator(std::make_shared<WaveformOscillator>(gridSquareSize)) {
    // Oscillators in the order of the panel rows.
    listParameters({cloud1Y, cloud1X, cloud2Y, cloud2X, speed, sunSize, snowLevel, gridDensity, fujiSteepness,
                    gridAngle, gridSquareSize},
                   {cloud1XOscillator, cloud1YOscillator, cloud2XOscillator, cloud2YOscillator, speedOscillator,
                    sunSizeOscillator, snowLevelOscillator, gridDensityOscillator, fujiSteepnessOscillator,
                    gridAngleOscillator, gridSquareSizeOscillator},
                   j);
  }

  // Scales the clock.
  std::shared_ptr<Parameter> speed;
  // Second component of the "cloud1" uniform. The range is centred on 0, so the cloud's value can
  // go either way.
  std::shared_ptr<Parameter> cloud1Y;
  // First component of "cloud1"; it runs from 0 to 1 and starts at the low end.
  std::shared_ptr<Parameter> cloud1X;
  // Second component of "cloud2", with the same range as cloud1Y.
  std::shared_ptr<Parameter> cloud2Y;
  std::shared_ptr<Parameter> cloud2X;
  // The minimum of 0.01 keeps the range above zero.
  std::shared_ptr<Parameter> sunSize;
  // May go negative, down to -0.5, unlike the other scene values apart from the two cloud heights.
  std::shared_ptr<Parameter> snowLevel;
  // Covers two decades, 0.001 to 0.1, with the default at 0.01.
  std::shared_ptr<Parameter> gridDensity;
  std::shared_ptr<Parameter> fujiSteepness;
  // Sent as it is, with no conversion of units on this side.
  std::shared_ptr<Parameter> gridAngle;
  // Tenfold either way from the default 1.
  std::shared_ptr<Parameter> gridSquareSize;
  // Moves the clock itself, since the shader multiplies its whole time by speed. At time 60, going
  // from 1.0 to 1.1 takes the clock from 60 to 66, and a speed of 0 holds it at 0.
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> cloud1YOscillator;
  std::shared_ptr<WaveformOscillator> cloud1XOscillator;
  std::shared_ptr<WaveformOscillator> cloud2YOscillator;
  std::shared_ptr<WaveformOscillator> cloud2XOscillator;
  std::shared_ptr<WaveformOscillator> sunSizeOscillator;
  std::shared_ptr<WaveformOscillator> snowLevelOscillator;
  std::shared_ptr<WaveformOscillator> gridDensityOscillator;
  std::shared_ptr<WaveformOscillator> fujiSteepnessOscillator;
  std::shared_ptr<WaveformOscillator> gridAngleOscillator;
  std::shared_ptr<WaveformOscillator> gridSquareSizeOscillator;
};

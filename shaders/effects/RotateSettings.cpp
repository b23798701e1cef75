/*
 * Builds the angle, scale, turning speed and switches that place a picture. The first three have
 * oscillators; the switches have none.
 */
#include "shaders/effects/RotateSettings.h"

// The starting values leave the picture as it is: angle 0, scale 1, speed 0 and no flips.
RotateSettings::RotateSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Rotate"),
      rotate(std::make_shared<Parameter>("Rotate", 0.0f, -360.0f, 360.0f)),
      // A speed, though of the toggle kind: files saved when it was an on/off switch load as speed 1.
      autoRotate(std::make_shared<Parameter>("Auto-Rotate", 0.0f, 0.0f, 2.0f, ParameterType_Bool)),
      center(std::make_shared<Parameter>("Center", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      scale(std::make_shared<Parameter>("Scale", 1.0f, 0.0f, 5.0f)),
      verticalFlip(std::make_shared<Parameter>("Vertical Flip", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      horizontalFlip(std::make_shared<Parameter>("Horizontal Flip", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      rotateOscillator(std::make_shared<WaveformOscillator>(rotate)),
      scaleOscillator(std::make_shared<WaveformOscillator>(scale)),
      autoRotateOscillator(std::make_shared<WaveformOscillator>(autoRotate)) {
  // Audio is set to work on the angle, not on the scale or the speed.
  audioReactiveParameter = rotate;
  listParameters({rotate, scale, autoRotate, center, verticalFlip, horizontalFlip},
                 {rotateOscillator, scaleOscillator, autoRotateOscillator}, j);
}

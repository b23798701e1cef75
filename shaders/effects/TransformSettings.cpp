/*
 * Builds the crop, placement, flip and mode values and lists them with their oscillators, which
 * the crop edges, position and scale have and the switches and mode do not. The defaults crop
 * nothing away: both axes run from 0 to 1, and in "Standard" mode with "Center" off the picture
 * lies at the top left at scale 1.
 */
#include "shaders/effects/TransformSettings.h"

TransformSettings::TransformSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      minX(std::make_shared<Parameter>("Min X", 0.0f, 0.0f, 1.0f)),
      maxX(std::make_shared<Parameter>("Max X", 1.0f, 0.0f, 1.0f)),
      minY(std::make_shared<Parameter>("Min Y", 0.0f, 0.0f, 1.0f)),
      maxY(std::make_shared<Parameter>("Max Y", 1.0f, 0.0f, 1.0f)),
      x(std::make_shared<Parameter>("X", 0.0f, 0.0f, 1.0f)),
      y(std::make_shared<Parameter>("Y", 0.0f, 0.0f, 1.0f)),
      center(std::make_shared<Parameter>("Center", ParameterType_Bool)),
      verticalFlip(std::make_shared<Parameter>("Vertical Flip", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      horizontalFlip(std::make_shared<Parameter>("Horizontal Flip", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      scale(std::make_shared<Parameter>("Scale", 1.0f, 0.0f, 5.0f)),
      // The range covers every option, so a mapped control or an oscillator can reach them all.
      mode(std::make_shared<Parameter>("Mode", 0.0f, 0.0f, 3.0f, ParameterType_Selector)),
      minXOscillator(std::make_shared<WaveformOscillator>(minX)),
      maxXOscillator(std::make_shared<WaveformOscillator>(maxX)),
      minYOscillator(std::make_shared<WaveformOscillator>(minY)),
      maxYOscillator(std::make_shared<WaveformOscillator>(maxY)),
      xOscillator(std::make_shared<WaveformOscillator>(x)),
      yOscillator(std::make_shared<WaveformOscillator>(y)),
      scaleOscillator(std::make_shared<WaveformOscillator>(scale)) {
  // The order must match TransformSettings::Mode, because the shader switches on the index: "Fit"
  // is third, so 2. A further option also needs a higher maximum in the mode's range above.
  mode->options = {"Standard", "Fill", "Fit", "Fill + Aspect"};
  audioReactiveParameter = scale;
  listParameters({minX, maxX, minY, maxY, scale, x, y, mode, center, verticalFlip, horizontalFlip},
                 {minXOscillator, maxXOscillator, minYOscillator, maxYOscillator, xOscillator, yOscillator,
                  scaleOscillator},
                 j);
}

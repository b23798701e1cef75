/*
 * Creates the console screen's parameters, notes whether a texture was saved, and registers them
 * for the node.
 */
#include "shaders/effects/GameboySettings.h"

GameboySettings::GameboySettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      texture(std::make_shared<Parameter>("Texture", 0.0f, 0.0f, 1000.0f)),
      scale(std::make_shared<Parameter>("Scale", 1.0f, 0.0f, 5.0f)),
      color(std::make_shared<Parameter>("Color", 1.0f, 0.0f, 1.0f, ParameterType_Bool)),
      scaleOscillator(std::make_shared<WaveformOscillator>(scale)) {
  // The value alone can't show this: index 0 is both the default and a possible saved choice.
  textureSaved = holdsParameter(j, "Texture");
  audioReactiveParameter = scale;
  listParameters({texture, scale, color}, {scaleOscillator}, j);
}

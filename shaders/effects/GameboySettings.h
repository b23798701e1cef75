#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"
#include "shaders/effects/TextureChoice.h"

// A hand-held console's screen: four shades of green (or grey), coarse pixels, an optional screen texture.
class GameboySettings : public ShaderSettings {
public:
  GameboySettings(std::string shaderId, nlohmann::json j, std::string name);

  // Its int value indexes textureOptions.
  std::shared_ptr<Parameter> texture;
  std::shared_ptr<Parameter> scale;
  std::shared_ptr<Parameter> color;
  // "No Texture" and the texture catalogue's names, filled by the shader; not saved.
  std::vector<std::string> textureOptions;
  // The JSON held a "Texture" choice, restored at setup.
  bool textureSaved = false;
  std::shared_ptr<WaveformOscillator> scaleOscillator;
};

#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"
#include "shaders/effects/TextureChoice.h"

// Colour channels shifted apart in bands, displaced by an optional second texture.
class GlitchRGBSettings : public ShaderSettings {
public:
  GlitchRGBSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> amplitude;
  std::shared_ptr<Parameter> speed;
  // Its int value indexes textureOptions.
  std::shared_ptr<Parameter> texture;
  // "No Texture" and the texture catalogue's names, filled by the shader; not saved.
  std::vector<std::string> textureOptions;
  // The JSON held a "Texture" choice: the node draws it rather than the default texture.
  bool textureSaved = false;
  std::shared_ptr<WaveformOscillator> amplitudeOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
};

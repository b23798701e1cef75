#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"
#include "shaders/effects/TextureChoice.h"

// Digital threshold noise: the picture broken into flickering hard-edged blocks.
class GlitchDigitalSettings : public ShaderSettings {
public:
  GlitchDigitalSettings(std::string shaderId, nlohmann::json j);

  // Held only: neither saved nor registered, so the program always gets 0.5.
  std::shared_ptr<Parameter> shaderValue;
  // Its int value indexes textureOptions.
  std::shared_ptr<Parameter> texture;
  // "No Texture" and the texture catalogue's names, filled by the shader; not saved.
  std::vector<std::string> textureOptions;
  // The JSON held a "texture" choice: the node draws it rather than the default texture.
  bool textureSaved = false;
  std::shared_ptr<Parameter> amount;
  std::shared_ptr<Parameter> threshold;
  std::shared_ptr<WaveformOscillator> amountOscillator;
  std::shared_ptr<WaveformOscillator> thresholdOscillator;
};

#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Texture Masker: shows a catalogue texture through the input.
class TextureMaskSettings : public ShaderSettings {
public:
  TextureMaskSettings(std::string shaderId, nlohmann::json j, std::string name);

  // Position in textureOptions: 0 is "No Texture".
  std::shared_ptr<Parameter> texture;
  std::shared_ptr<Parameter> blend;
  std::shared_ptr<WaveformOscillator> blendOscillator;
  // "No Texture", then the texture catalogue's names; filled by the shader's setup.
  std::vector<std::string> textureOptions;
};

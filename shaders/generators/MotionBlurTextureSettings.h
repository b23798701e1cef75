#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// "shaderValue" and its oscillator are held outside the lists: never shown, saved or run, so the
// program always receives 0.5.
class MotionBlurTextureSettings : public ShaderSettings {
public:
  MotionBlurTextureSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "MotionBlurTexture"),
        shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
        texture(std::make_shared<Parameter>("texture", 0.0f, 0.0f, 1000.0f)),
        shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)) {
    listParameters({texture}, {}, j);
  }

  std::shared_ptr<Parameter> shaderValue;
  // An index into textureNames.
  std::shared_ptr<Parameter> texture;
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
  // "No Texture", then the texture catalogue's names; filled by the shader's setup.
  std::vector<std::string> textureNames;
};

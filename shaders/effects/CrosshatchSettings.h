#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Pen hatching on paper, denser where the picture is darker.
class CrosshatchSettings : public ShaderSettings {
public:
  CrosshatchSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> amount;
  // Its int value indexes textureOptions.
  std::shared_ptr<Parameter> texture;
  // The texture catalogue's names, filled by the shader; not saved.
  std::vector<std::string> textureOptions;
  // The JSON held a "texture" choice: the node draws it rather than the default paper.
  bool textureSaved = false;
  std::shared_ptr<Parameter> outlineExponentBase;
  std::shared_ptr<Parameter> hatchAngleQuadFactor;
  std::shared_ptr<Parameter> hatchSharpness;
  std::shared_ptr<Parameter> paperColorR;
  std::shared_ptr<Parameter> paperColorG;
  std::shared_ptr<Parameter> paperColorB;
  std::shared_ptr<Parameter> noiseWiggleAmount;
  std::shared_ptr<WaveformOscillator> amountOscillator;
  std::shared_ptr<WaveformOscillator> outlineExponentBaseOscillator;
  std::shared_ptr<WaveformOscillator> hatchAngleQuadFactorOscillator;
  std::shared_ptr<WaveformOscillator> hatchSharpnessOscillator;
  std::shared_ptr<WaveformOscillator> paperColorROscillator;
  std::shared_ptr<WaveformOscillator> paperColorGOscillator;
  std::shared_ptr<WaveformOscillator> paperColorBOscillator;
  std::shared_ptr<WaveformOscillator> noiseWiggleAmountOscillator;
};

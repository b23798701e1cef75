/*
 * Holds the plasma's colour multipliers, its speed and the chosen texture, kept as an index into a
 * list of names. The saved index is loaded in the constructor, but the names arrive later, when
 * DirtyPlasmaShader::setup fills them and turns the index into a texture.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// "Speed" is held outside the list: shown and sent, but neither saved nor registered.
class DirtyPlasmaSettings : public ShaderSettings {
public:
  // The texture index has a range up to 1000 whatever the number of names, which is not known yet
  // at this point.
  DirtyPlasmaSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "DirtyPlasma"),
        texture(std::make_shared<Parameter>("Texture", 0.0f, 0.0f, 1000.0f)),
        redMultiplier(std::make_shared<Parameter>("Red Multiplier", 1.0f, 0.0f, 2.0f)),
        greenMultiplier(std::make_shared<Parameter>("Green Multiplier", 1.0f, 0.0f, 2.0f)),
        blueMultiplier(std::make_shared<Parameter>("Blue Multiplier", 1.0f, 0.0f, 2.0f)),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 2.0f)),
        redMultiplierOscillator(std::make_shared<WaveformOscillator>(redMultiplier)),
        greenMultiplierOscillator(std::make_shared<WaveformOscillator>(greenMultiplier)),
        blueMultiplierOscillator(std::make_shared<WaveformOscillator>(blueMultiplier)) {
    parameters = {texture, redMultiplier, greenMultiplier, blueMultiplier};
    oscillators = {redMultiplierOscillator, greenMultiplierOscillator, blueMultiplierOscillator};
    load(j);
    registerParameters();
  }

  // An index into textureNames.
  std::shared_ptr<Parameter> texture;
  // "No Texture", then the texture catalogue's names; filled by the shader's setup.
  std::vector<std::string> textureNames;
  std::shared_ptr<Parameter> redMultiplier;
  std::shared_ptr<Parameter> greenMultiplier;
  std::shared_ptr<Parameter> blueMultiplier;
  // Missing from the parameter list, so it starts at 1.0 in each new object.
  std::shared_ptr<Parameter> speed;
  // Built from redMultiplier, so it has to be declared after it.
  std::shared_ptr<WaveformOscillator> redMultiplierOscillator;
  std::shared_ptr<WaveformOscillator> greenMultiplierOscillator;
  std::shared_ptr<WaveformOscillator> blueMultiplierOscillator;
};

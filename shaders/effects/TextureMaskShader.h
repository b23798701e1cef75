#pragma once
#include "core/Texture.h"
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/TextureMaskSettings.h"

// The program of Masker with a catalogue texture shown through the input frame as mask.
class TextureMaskShader : public EffectShader {
public:
  static inline const std::string NoTexture = "No Texture";

  explicit TextureMaskShader(TextureMaskSettings *settings)
      : EffectShader(settings, ShaderTypeTextureMask, "shaders/Mask", NoClear), settings(settings) {}

  TextureMaskSettings *settings;
  // The chosen texture; empty for "No Texture" or a name the catalogue lacks.
  std::shared_ptr<Texture> texture;

  void setup() override;
  std::vector<PanelRow> panelRows() override;
  // The texture that "texture" names; an index outside the options means "No Texture".
  void chooseTexture();

protected:
  void sendUniforms(ofFbo &frame) override;

private:
  int chosenIndex = -1;
};

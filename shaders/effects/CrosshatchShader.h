#pragma once
#include "core/Texture.h"
#include "shaders/effects/CrosshatchSettings.h"
#include "shaders/effects/EffectShader.h"

// Samples a paper texture of the texture catalogue as "rand" beside the input.
class CrosshatchShader : public EffectShader {
public:
  // The catalogue entry a new node draws on.
  static inline const std::string DefaultTexture = "bark1";

  explicit CrosshatchShader(CrosshatchSettings *settings)
      : EffectShader(settings, ShaderTypeCrosshatch, "shaders/Crosshatch", ClearFirst), settings(settings) {}

  CrosshatchSettings *settings;
  // The current paper; empty while the catalogue has no entry for the choice.
  std::shared_ptr<Texture> texture;

  void setup() override;
  std::vector<PanelRow> panelRows() override;
  // The texture that "texture" names; an index outside the catalogue picks its first entry.
  void chooseTexture();

protected:
  void sendUniforms(ofFbo &frame) override;

private:
  // The "texture" index the current texture was chosen for.
  int chosenIndex = -1;
};

#pragma once
#include "core/Texture.h"
#include "shaders/generators/DirtyPlasmaSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A plasma stained by a texture of the catalogue ("Granite" for a new node).
class DirtyPlasmaShader : public GeneratorShader {
public:
  explicit DirtyPlasmaShader(DirtyPlasmaSettings *settings)
      : GeneratorShader(settings, "DirtyPlasma", Panel::Rows, UniformTime | UniformDimensions), settings(settings) {}

  DirtyPlasmaSettings *settings;
  // The current texture; empty for "No Texture" or a name the catalogue does not know.
  std::shared_ptr<Texture> texture;

  void setup() override;
  void drawSettings() override;
  ShaderType type() override { return ShaderTypeDirtyPlasma; }
  // Makes the texture at this index of textureNames current (index 0 empties it).
  void selectTexture(int index);

protected:
  void setUniforms(ofFbo &) override;
};

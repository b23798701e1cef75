#pragma once
#include "core/Texture.h"
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/MotionBlurTextureSettings.h"

// A texture of the catalogue rushing past, smeared along its motion ("bark1" for a new node).
class MotionBlurTextureShader : public GeneratorShader {
public:
  explicit MotionBlurTextureShader(MotionBlurTextureSettings *settings)
      : GeneratorShader(settings, "MotionBlurTexture", Panel::Rows, UniformTime | UniformDimensions),
        settings(settings) {}

  MotionBlurTextureSettings *settings;
  // The current texture; empty for "No Texture" or a name the catalogue does not know.
  std::shared_ptr<Texture> texture;

  void setup() override;
  void drawSettings() override;
  ShaderType type() override { return ShaderTypeMotionBlurTexture; }
  // Makes the texture at this index of textureNames current (index 0 empties it).
  void selectTexture(int index) { texture = textureOption(settings->textureNames, index); }

protected:
  void setUniforms(ofFbo &) override;
};

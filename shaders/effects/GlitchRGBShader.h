#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/GlitchRGBSettings.h"

class GlitchRGBShader : public EffectShader {
public:
  explicit GlitchRGBShader(GlitchRGBSettings *settings)
      : EffectShader(settings, ShaderTypeGlitchRGB, "shaders/Glitch RGB", NoClear), settings(settings) {}

  GlitchRGBSettings *settings;
  // The second texture, sent as "tex2".
  TextureChoice textureChoice{settings->texture, settings->textureOptions};

  // The catalogue entry a new node samples.
  static inline const std::string DefaultTexture = "Gravel Path";

  void setup() override;
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

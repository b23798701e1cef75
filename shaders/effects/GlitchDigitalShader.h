#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/GlitchDigitalSettings.h"

class GlitchDigitalShader : public EffectShader {
public:
  explicit GlitchDigitalShader(GlitchDigitalSettings *settings)
      : EffectShader(settings, ShaderTypeGlitchDigital, "shaders/GlitchDigital", NoClear), settings(settings) {}

  GlitchDigitalSettings *settings;
  // The second texture, sent as "tex2".
  TextureChoice textureChoice{settings->texture, settings->textureOptions};

  // The catalogue entry a new node samples (made from "bark1.png").
  static inline const std::string DefaultTexture = "bark1";

  void setup() override;
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

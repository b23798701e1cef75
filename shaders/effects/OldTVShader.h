/*
 * An effect that adds only its uniforms to EffectShader; the constructor hands the base its
 * program path and NoClear.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/OldTVSettings.h"

class OldTVShader : public EffectShader {
public:
  explicit OldTVShader(OldTVSettings *settings)
      : EffectShader(settings, ShaderTypeOldTV, "shaders/OldTV", NoClear), settings(settings) {}

  OldTVSettings *settings;

protected:
  void sendUniforms(ofFbo &frame) override;
};

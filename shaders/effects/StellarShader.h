/*
 * Ties the Stellar settings to their program and keeps the inherited panel rows; the settings
 * pointer must outlive the node.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/StellarSettings.h"

class StellarShader : public EffectShader {
public:
  explicit StellarShader(StellarSettings *settings)
      : EffectShader(settings, ShaderTypeStellar, "shaders/Stellar", NoClear), settings(settings) {}

  StellarSettings *settings;

protected:
  void sendUniforms(ofFbo &frame) override;
};

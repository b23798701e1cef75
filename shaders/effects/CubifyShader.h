/*
 * Node that puts its input through the shaders/Cubify program, with EffectShader drawing and this
 * class supplying the uniforms and panel row.
 */
#pragma once
#include "shaders/effects/CubifySettings.h"
#include "shaders/effects/EffectShader.h"

class CubifyShader : public EffectShader {
public:
  explicit CubifyShader(CubifySettings *settings)
      : EffectShader(settings, ShaderTypeCubify, "shaders/Cubify", ClearFirst), settings(settings) {}

  CubifySettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

/*
 * Binds KaleidoscopeSettings to the "shaders/kaleidoscope" program with ClearFirst, and supplies
 * the uniforms and the panel rows that go with it.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/KaleidoscopeSettings.h"

class KaleidoscopeShader : public EffectShader {
public:
  explicit KaleidoscopeShader(KaleidoscopeSettings *settings)
      : EffectShader(settings, ShaderTypeKaleidoscope, "shaders/kaleidoscope", ClearFirst), settings(settings) {}

  KaleidoscopeSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

/*
 * Binds LumaMaskMakerSettings to the "shaders/LumaMaskMaker" program with ClearFirst, and supplies
 * its uniforms and a panel with a range row and two toggles.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/LumaMaskMakerSettings.h"

class LumaMaskMakerShader : public EffectShader {
public:
  explicit LumaMaskMakerShader(LumaMaskMakerSettings *settings)
      : EffectShader(settings, ShaderTypeLumaMaskMaker, "shaders/LumaMaskMaker", ClearFirst), settings(settings) {}

  LumaMaskMakerSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

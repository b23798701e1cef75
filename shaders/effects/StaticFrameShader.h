#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/StaticFrameSettings.h"

// Divides input 0 from input 1 along a fixed line; without input 1 the picture is divided against
// itself.
class StaticFrameShader : public EffectShader {
public:
  explicit StaticFrameShader(StaticFrameSettings *settings)
      : EffectShader(settings, ShaderTypeStaticFrame, "shaders/StaticFrame", NoClear), settings(settings) {}

  StaticFrameSettings *settings;

  int inputCount() override { return 2; }
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/SlidingFrameSettings.h"

// Divides input 0 from input 1 along a line that slides with "Speed"; without input 1 the picture is
// divided against itself.
class SlidingFrameShader : public EffectShader {
public:
  explicit SlidingFrameShader(SlidingFrameSettings *settings)
      : EffectShader(settings, ShaderTypeSlidingFrame, "shaders/SlidingFrame", NoClear), settings(settings) {}

  SlidingFrameSettings *settings;

  int inputCount() override { return 2; }
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

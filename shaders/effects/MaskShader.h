#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/MaskSettings.h"

// Two inputs: the frame of input 0 and, on unit 12, the frame of input 1.
class MaskShader : public EffectShader {
public:
  explicit MaskShader(MaskSettings *settings)
      : EffectShader(settings, ShaderTypeMask, "shaders/Mask", ClearFirst), settings(settings) {}

  MaskSettings *settings;

  int inputCount() override { return 2; }
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

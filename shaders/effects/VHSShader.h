#pragma once
#include "ofFbo.h"
#include "ofShader.h"
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/VHSSettings.h"

// Two passes: the tape's colour and noise into the canvas, then its sync and blur through a work
// buffer, which is copied back into the canvas.
class VHSShader : public EffectShader {
public:
  explicit VHSShader(VHSSettings *settings);

  VHSSettings *settings;
  // Receives the second pass; follows the size of the frames it shades.
  std::shared_ptr<ofFbo> workBuffer;
  // "shaders/VHS2".
  ofShader secondProgram;

  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void releaseFrames() override;
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

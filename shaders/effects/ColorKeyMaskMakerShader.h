#pragma once
#include "shaders/effects/ColorKeyMaskMakerSettings.h"
#include "shaders/effects/EffectShader.h"

// Keys the input on a colour. Where the key matches it can show the auxiliary picture: the end
// of the side chain hung on the auxiliary output, rendered from this node's input, or else the
// input itself.
class ColorKeyMaskMakerShader : public EffectShader {
public:
  explicit ColorKeyMaskMakerShader(ColorKeyMaskMakerSettings *settings)
      : EffectShader(settings, ShaderTypeColorKeyMaskMaker, "shaders/ColorKeyMaskMaker", ClearFirst),
        settings(settings) {}

  ColorKeyMaskMakerSettings *settings;

  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  std::vector<PanelRow> panelRows() override;
  // Renders the side chain from the input frame and answers its last node's picture; without a
  // side chain, this node's own canvas.
  ofTexture auxiliaryTexture(const std::shared_ptr<ofFbo> &frame);

protected:
  void sendUniforms(ofFbo &frame) override;

private:
  ofTexture auxiliary;
};

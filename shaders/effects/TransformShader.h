#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/TransformSettings.h"

// Draws the crop with the toolkit's geometry, no program: exact pixels, no resampling beyond the
// scale asked for.
class TransformShader : public EffectShader {
public:
  explicit TransformShader(TransformSettings *settings)
      : EffectShader(settings, ShaderTypeTransform, "", NoClear), settings(settings) {}

  TransformSettings *settings;

  // The canvas rectangle (x, y, w, h) that the crop of size cropW x cropH is drawn into.
  struct Placement {
    float x, y, w, h;
  };
  Placement placement(float canvasW, float canvasH, float cropW, float cropH);

  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override;
};

#pragma once
#include "shaders/effects/BounceSettings.h"
#include "shaders/effects/EffectShader.h"

#include <glm/vec2.hpp>

// One shrunk copy moving in a straight line and reflected at the canvas edges, drawn without a
// program. The motion lives only in the node and advances once per rendered frame.
class BounceShader : public EffectShader {
public:
  explicit BounceShader(BounceSettings *settings)
      : EffectShader(settings, ShaderTypeBounce, "", NoClear), settings(settings) {}

  BounceSettings *settings;
  // The copy's top left, in canvas pixels.
  glm::vec2 position{0, 0};
  // Pixels per frame before the "Speed" factor.
  glm::vec2 velocity{1, 1};
  // "Speed" changed in the panel: the next frame starts again from the origin.
  bool resetPending = false;

  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override;
  std::vector<PanelRow> panelRows() override;
  // The panel's "Reset": back to the origin, moving up and left until the first reflection.
  void reset();
};

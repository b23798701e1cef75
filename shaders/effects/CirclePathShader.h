#pragma once
#include "shaders/effects/CirclePathSettings.h"
#include "shaders/effects/EffectShader.h"

#include <glm/vec2.hpp>

// One copy travelling around a circle about the canvas centre, clockwise on screen, drawn
// without a program. The angle lives only in the node and advances once per rendered frame.
class CirclePathShader : public EffectShader {
public:
  explicit CirclePathShader(CirclePathSettings *settings)
      : EffectShader(settings, ShaderTypeCirclePath, "", NoClear), settings(settings) {}

  CirclePathSettings *settings;
  // Radians, kept within one turn.
  float angle = 0;
  // The canvas centre as last computed.
  glm::vec2 center{0, 0};

  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  std::vector<PanelRow> panelRows() override;
};

#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/SnowfallSettings.h"

#include <vector>

// One falling copy: its top left in canvas pixels, its sway phase in radians and its speed factor.
struct Snowflake {
  float x, y, phase, speed;
};

// A field of small copies falling and swaying, drawn without a program. The field lives only in
// the node and moves once per rendered frame.
class SnowfallShader : public EffectShader {
public:
  explicit SnowfallShader(SnowfallSettings *settings)
      : EffectShader(settings, ShaderTypeSnowfall, "", NoClear), settings(settings),
        flakeCount(settings->flakesCount->intValue) {}

  SnowfallSettings *settings;
  std::vector<Snowflake> flakes;
  // The count the field was built for.
  int flakeCount;

  // Builds the field anew when it is empty or "flakesCount" changed, then moves every flake; a
  // flake that fell past the bottom of the frame respawns above its top.
  void updateFlakes(float width, float height);
  // A new random field above the top edge.
  void resetFlakes(float width);
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  // The next shade builds a new field.
  void clear() override { flakes.clear(); }
  std::vector<PanelRow> panelRows() override;
};

/*
 * Runs "shaders/Tile" on the input frame, with the repeat, spacing and mirror values read through
 * a settings pointer it does not own.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/TileSettings.h"

class TileShader : public EffectShader {
public:
  explicit TileShader(TileSettings *settings)
      : EffectShader(settings, ShaderTypeTile, "shaders/Tile", NoClear), settings(settings) {}

  TileSettings *settings;

  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

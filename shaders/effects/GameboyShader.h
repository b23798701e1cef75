#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/GameboySettings.h"

class GameboyShader : public EffectShader {
public:
  explicit GameboyShader(GameboySettings *settings)
      : EffectShader(settings, ShaderTypeGameboy, "shaders/Gameboy", ClearFirst), settings(settings) {}

  GameboySettings *settings;
  // The screen texture, sent as "tex2"; a new node has none.
  TextureChoice textureChoice{settings->texture, settings->textureOptions};

  void setup() override;
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};

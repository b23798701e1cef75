#pragma once
#include "ofGraphics.h"
#include "shaders/generators/AccretionSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A glowing disc of matter spiralling into a black hole.
class AccretionShader : public GeneratorShader {
public:
  explicit AccretionShader(AccretionSettings *settings)
      : GeneratorShader(settings, "Accretion", Panel::TitleAndFirstRow), settings(settings) {}

  AccretionSettings *settings;

  ShaderType type() override { return ShaderTypeAccretion; }
  bool shadesOpaque() override { return true; }

protected:
  // Its own opaque black, so the picture does not depend on what the caller cleared to.
  void beginCanvas(ofFbo &) override { ofClear(0, 0, 0, 255); }
};

#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/SynthwaveSettings.h"

// A neon grid racing towards a striped sun.
class SynthwaveShader : public GeneratorShader {
public:
  explicit SynthwaveShader(SynthwaveSettings *settings)
      : GeneratorShader(settings, "Synthwave", Panel::Title), settings(settings) {}

  SynthwaveSettings *settings;

  ShaderType type() override { return ShaderTypeSynthwave; }
};

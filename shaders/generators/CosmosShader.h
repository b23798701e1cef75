#pragma once
#include "shaders/generators/CosmosSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A young sun glowing through swirling nebula, with layers of stars drifting past.
class CosmosShader : public GeneratorShader {
public:
  explicit CosmosShader(CosmosSettings *settings) : GeneratorShader(settings, "Cosmos", Panel::Rows), settings(settings) {}

  CosmosSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeCosmos; }

protected:
  void setUniforms(ofFbo &) override;
};

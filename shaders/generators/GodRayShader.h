/*
 * Runs the "GodRay" program through the base class's standard shade, with all standard uniforms
 * and a title-only panel.
 */
#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/GodRaySettings.h"

class GodRayShader : public GeneratorShader {
public:
  explicit GodRayShader(GodRaySettings *settings)
      : GeneratorShader(settings, "GodRay", Panel::Title), settings(settings) {}

  GodRaySettings *settings;

  ShaderType type() override { return ShaderTypeGodRay; }
};

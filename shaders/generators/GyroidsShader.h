#pragma once
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/GyroidsSettings.h"

#include <string>
#include <vector>

// A flight through the caverns of a gyroid surface, lit and shaded by its own occlusion.
class GyroidsShader : public GeneratorShader {
public:
  explicit GyroidsShader(GyroidsSettings *settings)
      : GeneratorShader(settings, "Gyroids", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  GyroidsSettings *settings;

  void drawSettings() override;
  ShaderType type() override { return ShaderTypeGyroids; }

protected:
  void setUniforms(ofFbo &) override;
  // The finest gyroid and the distortion are compiled in only while they show.
  std::vector<std::string> defines() const override;
};

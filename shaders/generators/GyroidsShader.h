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

  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override;
  ShaderType type() override { return ShaderTypeGyroids; }

protected:
  void setUniforms(ofFbo &) override;

private:
  // The program's compile-time switches for the current settings. A software renderer pays for
  // code the settings leave out as much as for code they use, so the finest gyroid and the
  // distortion are compiled in only while they show.
  std::vector<std::string> defines() const;
  void loadProgram();
  std::vector<std::string> loadedDefines;
};

#pragma once
#include "sources/ShaderSourceTypes.h"
#include "sources/VideoSource.h"

class Shader;

// A video source that runs one generator: each frame the generator renders into the source's
// canvas, with the source's previous frame as its input, and the canvas becomes the frame: it is
// drawn into the frame, or, from a generator that shades opaque, the two buffers trade places.
class ShaderSource : public VideoSource {
public:
  // Builds the generator of the code at once; codes without one leave `shader` empty.
  ShaderSource(std::string id, ShaderSourceType code);
  ~ShaderSource() override;

  std::shared_ptr<Shader> shader;
  const ShaderSourceType shaderSourceType;
  std::shared_ptr<ofFbo> canvas;

  std::shared_ptr<Settings> settingsRef() override;
  std::vector<std::shared_ptr<Settings>> registeredSettings() override;
  void releaseFrames() override;
  void drawSettings() override;
  void setup() override;
  void saveFrame() override;
  nlohmann::json serialize() override;
  // Applies a saved "shader" object to the generator and registers its parameters again. Without
  // a generator class the object is kept as it is and saved back unchanged.
  void loadShaderSettings(const nlohmann::json &json);

private:
  nlohmann::json keptSettings = {{"param", nlohmann::json::object()}, {"osc", nlohmann::json::object()}};
  void makeShader(ShaderSourceType code);
};

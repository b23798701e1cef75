#pragma once
#include "ofGLHeaders.h"
#include "ofTexture.h"
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

// A GLSL program. Vertex attributes: "position" (vec4, location 0), "texcoord" (vec2, location 1);
// the toolkit sets "modelViewProjectionMatrix" (mat4) and "globalColor" (vec4) when it draws
// while the program is bound. Texture coordinates are normalised.
class ofShader {
public:
  ofShader() = default;
  ~ofShader();
  ofShader(const ofShader &) = delete;
  ofShader &operator=(const ofShader &) = delete;

  // Loads base + ".vert" and base + ".frag" (relative paths resolve against the data root).
  bool load(const std::string &basePath);
  bool load(const std::string &vertPath, const std::string &fragPath);
  bool setupShaderFromSource(const std::string &vertexSource, const std::string &fragmentSource);
  bool isLoaded() const { return program != 0; }
  void unload();
  GLuint getProgram() const { return program; }
  const std::string &getLastError() const { return lastError; }

  void begin() const;
  void end() const;

  void setUniformTexture(const std::string &name, const ofTexture &texture, int unit) const;
  void setUniform1i(const std::string &name, int v) const;
  void setUniform1f(const std::string &name, float v) const;
  void setUniform2f(const std::string &name, float x, float y) const;
  void setUniform2f(const std::string &name, const glm::vec2 &v) const { setUniform2f(name, v.x, v.y); }
  void setUniform3f(const std::string &name, float x, float y, float z) const;
  void setUniform4f(const std::string &name, float x, float y, float z, float w) const;
  void setUniform4f(const std::string &name, const glm::vec4 &v) const { setUniform4f(name, v.x, v.y, v.z, v.w); }
  void setUniform1fv(const std::string &name, const float *values, int count) const;
  void setUniformMatrix4f(const std::string &name, const glm::mat4 &m) const;
  GLint getUniformLocation(const std::string &name) const;

private:
  GLuint program = 0;
  std::string lastError;
  mutable std::map<std::string, GLint> uniformLocations;
};

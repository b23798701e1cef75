#pragma once
#include "ofGLHeaders.h"
#include "ofTexture.h"
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A GLSL program. Vertex attributes: "position" (vec4, location 0), "texcoord" (vec2, location 1);
// the toolkit sets "modelViewProjectionMatrix" (mat4) and "globalColor" (vec4) when it draws
// while the program is bound. Texture coordinates are normalised.
//
// Fragment programs written against the standard vertex program below read
// `in vec2 texCoord` (0..1 across the drawn rectangle, t = 0 at its top row) and write
// `out vec4 outputColor`. Uniform setters act on the bound program: call them between begin and end.
//
// Each distinct pair of sources is compiled once per process and the linked program is shared by
// every ofShader that loads it, so uniform values persist from one user to the next: set every
// uniform the program reads before each draw.
class ofShader {
public:
  ofShader() = default;
  ~ofShader();
  ofShader(const ofShader &) = delete;
  ofShader &operator=(const ofShader &) = delete;

  // Loads base + ".vert" and base + ".frag" (relative paths resolve against the data root);
  // without a ".vert" file the standard vertex program is used. Errors are logged with the file name.
  // A line `#pragma include "name"` in either file stands for the text of that file (named
  // relative to the including one), so both stages can share code.
  bool load(const std::string &basePath);
  bool load(const std::string &vertPath, const std::string &fragPath);
  // As load(basePath), with "#define NAME" for each name put right after each stage's #version
  // line: one file gives several programs, told apart by compile-time switches. Each set of names
  // is a program of its own in the cache.
  bool loadWithDefines(const std::string &basePath, const std::vector<std::string> &defines);
  bool setupShaderFromSource(const std::string &vertexSource, const std::string &fragmentSource);
  bool isLoaded() const { return program != 0; }
  void unload();
  GLuint getProgram() const { return program; }
  const std::string &getLastError() const { return lastError; }
  // The absolute path of the fragment program last loaded from a file; empty for source text.
  const std::string &getFragmentPath() const { return fragmentPath; }
  // Programs compiled and linked (or that failed to) in this process; loads served from the
  // cache do not count.
  static int programsCompiled();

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
  // count ivec2s, their components in turn.
  void setUniform2iv(const std::string &name, const int *values, int count) const;
  void setUniformMatrix4f(const std::string &name, const glm::mat4 &m) const;
  GLint getUniformLocation(const std::string &name) const;

private:
  bool loadFiles(const std::string &vertPath, const std::string &fragPath, const std::vector<std::string> &defines);
  // Compiles and links; vertName/fragName label the stages in logged errors.
  bool build(const std::string &vertSource, const std::string &fragSource, const std::string &vertName, const std::string &fragName);
  bool fail(const std::string &error);
  // Compiles and links one program; 0 with the error set when either step fails.
  static GLuint compile(const std::string &vertSource, const std::string &fragSource, const std::string &vertName,
                        const std::string &fragName, std::string &error);

  GLuint program = 0;
  std::string lastError;
  std::string fragmentPath;
  mutable std::map<std::string, GLint> uniformLocations;
};

namespace ofShaderInternal {
// The context is going away: programs built in it are no longer handed out.
void contextDestroyed(GLFWwindow *context);
} // namespace ofShaderInternal

// The shared GLSL 150 vertex program: passes "texcoord" on as "texCoord" and transforms
// "position" by "modelViewProjectionMatrix".
const std::string &ofGetStandardVertexShaderSource();

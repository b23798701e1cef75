#pragma once
#include "core/ShaderType.h"
#include "ofGLHeaders.h"

#include <map>
#include <string>
#include <vector>

class Shader;

// A uniform the linked program really uses: its GL type and, for an array, its length.
struct ActiveUniform {
  GLenum type;
  GLint size = 1;
  bool operator==(const ActiveUniform &other) const { return type == other.type && size == other.size; }
};
inline const ActiveUniform Float = {GL_FLOAT, 1}, Int = {GL_INT, 1}, Vec2 = {GL_FLOAT_VEC2, 1},
                           Vec3 = {GL_FLOAT_VEC3, 1}, Sampler = {GL_SAMPLER_2D, 1};

// The program's active uniforms by name, arrays under their plain name ("audio", not "audio[0]").
std::map<std::string, ActiveUniform> activeUniformsWithSizes(GLuint program);
// Each type's program is loaded and uses every listed uniform with its type and length.
void expectProgramUniforms(const std::map<ShaderType, std::map<std::string, ActiveUniform>> &programs);
// The first count floats of a float uniform or array, read back from the program.
std::vector<float> uniformFloats(GLuint program, const std::string &name, int count = 1);
int uniformInt(GLuint program, const std::string &name);
// Writes value into the first count elements, so a test can see whether a shade sets them.
void presetUniform(GLuint program, const std::string &name, int count, float value);

// Makes a node of the type with every parameter at its maximum, saves it, drops it and loads
// it again under the same id; the reloaded node has the same class, values and paramIds.
void expectSavedAndLoaded(ShaderType type);

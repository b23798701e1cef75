/*
 * Reads uniforms back from linked GL programs and compares them, and sends shader settings through
 * a save and a load. Shaders come from makeGenerator, and the uniform helpers take a bare program
 * name, so they work on whichever program a test hands them. Failures are reported through gtest
 * with the shader type's name.
 */
#include "support/ShaderChecks.h"

#include "support/GeneratorProbes.h"

#include <gtest/gtest.h>

std::map<std::string, ActiveUniform> activeUniformsWithSizes(GLuint program) {
  std::map<std::string, ActiveUniform> result;
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; i++) {
    char name[128];
    GLint size;
    GLenum type;
    glGetActiveUniform(program, i, sizeof(name), nullptr, &size, &type, name);
    std::string plain = name;
    // GL reports an array as "audio[0]"; cutting at the bracket stores it as "audio".
    if (auto bracket = plain.find('['); bracket != std::string::npos) plain.resize(bracket);
    result[plain] = {type, size};
  }
  return result;
}

void expectProgramUniforms(const std::map<ShaderType, std::map<std::string, ActiveUniform>> &programs) {
  for (auto &[type, expected] : programs) {
    auto shader = makeGenerator(type);
    ASSERT_TRUE(shader->shader.isLoaded()) << shaderTypeName(type) << ": " << shader->shader.getLastError();
    auto uniforms = activeUniformsWithSizes(shader->shader.getProgram());
    for (auto &[name, uniform] : expected) {
      // Asserted before the lookup below, because operator[] would insert an empty entry for a
      // missing name.
      ASSERT_TRUE(uniforms.count(name)) << shaderTypeName(type) << " does not use \"" << name << "\"";
      EXPECT_EQ(uniforms[name], uniform) << shaderTypeName(type) << " " << name;
    }
  }
}

std::vector<float> uniformFloats(GLuint program, const std::string &name, int count) {
  std::vector<float> values(static_cast<size_t>(count));
  for (int i = 0; i < count; i++) {
    // glGetUniformfv returns one element at a time, so an array of 3 is read as name[0], name[1]
    // and name[2].
    std::string element = count > 1 ? name + "[" + std::to_string(i) + "]" : name;
    glGetUniformfv(program, glGetUniformLocation(program, element.c_str()), &values[size_t(i)]);
  }
  return values;
}

int uniformInt(GLuint program, const std::string &name) {
  // Stays -1 when the program has no such uniform, since a failed query leaves the value
  // untouched.
  GLint value = -1;
  glGetUniformiv(program, glGetUniformLocation(program, name.c_str()), &value);
  return value;
}

void presetUniform(GLuint program, const std::string &name, int count, float value) {
  // glUniform1fv writes to the program in use, so it is bound first; no program is bound
  // afterwards.
  glUseProgram(program);
  std::vector<float> values(static_cast<size_t>(count), value);
  glUniform1fv(glGetUniformLocation(program, name.c_str()), count, values.data());
  glUseProgram(0);
}

void expectSavedAndLoaded(ShaderType type) {
  auto shader = makeGenerator(type, "saved");
  ASSERT_TRUE(shader) << shaderTypeName(type);
  // At the maximum, a load that left a default in place shows up wherever that default is lower.
  for (auto &parameter : shader->settings->parameters) parameter->setValue(parameter->max);
  nlohmann::json saved = shader->serialize();
  // The first node gives up its parameters before a second one is made under the same id; its
  // object stays alive for the comparison below.
  shader->settings->unregisterParameters();
  auto loaded = makeGenerator(type, "saved", saved);
  ASSERT_EQ(loaded->type(), type);
  ASSERT_EQ(loaded->settings->parameters.size(), shader->settings->parameters.size()) << shaderTypeName(type);
  for (size_t i = 0; i < loaded->settings->parameters.size(); i++) {
    auto &before = shader->settings->parameters[i];
    auto &after = loaded->settings->parameters[i];
    EXPECT_EQ(after->value, before->value) << shaderTypeName(type) << " " << before->name;
    EXPECT_EQ(after->paramId, before->paramId) << shaderTypeName(type) << " " << before->name;
  }
  loaded->settings->unregisterParameters();
}

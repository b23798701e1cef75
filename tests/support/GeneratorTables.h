#pragma once
#include "core/ShaderType.h"
#include "ofGLHeaders.h"
#include "support/ShaderChecks.h"

#include <map>
#include <string>

// The generators drawn by a program, with the uniforms their program must declare and use at the
// default settings: the plain ones by the names GL gives them ("audio[0]" for an array), the
// audio-reactive and particle ones with the length of each array.
extern const std::map<ShaderType, std::map<std::string, GLenum>> ProgramUniforms;
extern const std::map<ShaderType, std::map<std::string, ActiveUniform>> AudioUniforms;
extern const std::map<ShaderType, std::map<std::string, ActiveUniform>> ParticleUniforms;

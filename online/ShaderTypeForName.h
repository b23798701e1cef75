#pragma once
#include <string>

// The ShaderType number of a display name, 0 when no effect or generator of 0 to 137 (or of the
// effect lists) bears it. Names shared by several numbers give the highest of them.
int shaderTypeForName(const std::string &name);

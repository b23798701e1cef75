#pragma once
#include "core/ShaderType.h"

#include <string>

// The generator a generator source runs, 0 to 84; stored as "shaderSourceType". A numbering of
// its own, mapped to a ShaderType by a fixed table.
using ShaderSourceType = int;
constexpr int ShaderSourceTypeCount = 85;
// "Select Shader": the empty generator, which draws the source's own last frame.
constexpr ShaderSourceType ShaderSourceTypeEmpty = 11;

struct ShaderSourceRow {
  ShaderType shaderType;
  // The source catalogue's group.
  const char *category;
  // The place in the catalogue's generator order; -1 for the nine codes it leaves out.
  int place;
};

// The row of a code from 0 to 84; any other code has the row of ShaderType 0, "Unknown", -1.
const ShaderSourceRow &shaderSourceRow(ShaderSourceType code);
ShaderType shaderTypeForShaderSourceType(ShaderSourceType code);
// The display name of the code's ShaderType ("Select Shader" outside 0 to 84).
std::string shaderSourceTypeName(ShaderSourceType code);
// Whether a generator can be built for the code: not 27, 45, 76 and within 0 to 84.
bool shaderSourceTypeHasGenerator(ShaderSourceType code);
// The code whose generator is of the ShaderType; ShaderSourceTypeEmpty when none is.
ShaderSourceType shaderSourceTypeForGenerator(ShaderType type);

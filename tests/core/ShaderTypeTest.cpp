/*
 * Checks the names that shader numbers map to. Gaps in the numbering and values outside it share
 * one fallback name.
 */
#include "core/ShaderType.h"

#include <gtest/gtest.h>

TEST(ShaderType, NamesFollowTheTable) {
  // Different numbers may share a name, as 18 and 20 do, so a name does not lead back to one
  // number.
  const std::pair<int, const char *> cases[] = {
      {0, "Select Shader"}, {1, "HSB"},        {2, "Retro Blur"},      {7, "Feedback"},
      {18, "Mountains"},    {20, "Mountains"}, {26, "Fractal"},        {109, "Fractal"},
      {29, "Octahedron"},   {51, "Unknown Shader"}, {65, "Unknown Shader"}, {70, "Unknown Shader"},
      {130, "SpiralWhirlpool"}, {145, "Unknown Shader"}, {101, "Blur"}, {124, "Background"},
      {159, "Windows"},     {160, "Unknown Shader"}, {-1, "Unknown Shader"}, {1 << 30, "Unknown Shader"},
  };
  for (auto &[type, name] : cases) EXPECT_EQ(shaderTypeName(type), name) << type;
}

TEST(ShaderType, EveryNumberHasANonEmptyName) {
  int unknown = 0;
  for (int type = 0; type < ShaderTypeCount; type++) {
    std::string name = shaderTypeName(type);
    EXPECT_FALSE(name.empty()) << type;
    if (name == "Unknown Shader") unknown++;
  }
  // A fixed count catches a name lost from the table.
  EXPECT_EQ(unknown, 4);
}

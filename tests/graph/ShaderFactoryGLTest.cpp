/*
 * Checks the table that turns type numbers into shaders and the catalogue lists built over the
 * same types. Shaders are built through shaderForType under an id the test chooses, while
 * catalogue entries are read straight from the graph's lists and maps. The last test follows a
 * preview from an input frame through the queue to the pixels of an entry.
 */
#include "core/PreviewQueue.h"
#include "graph/ShaderChainerService.h"
#include "graph/ShaderFactory.h"
#include "ofFbo.h"
#include "params/ParameterService.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>
#include <set>

namespace {
} // namespace

class ShaderFactory : public GraphGLTest {};

TEST_F(ShaderFactory, EveryRowBuildsASetUpShaderOfItsNumber) {
  ASSERT_FALSE(shaderFactoryRows().empty());
  for (auto &[type, make] : shaderFactoryRows()) {
    auto shader = graph()->shaderForType(static_cast<ShaderType>(type), "factory-test", 0);
    ASSERT_TRUE(shader) << type;
    EXPECT_EQ(shader->type(), type);
    EXPECT_EQ(shader->shaderId, "factory-test");
    EXPECT_EQ(shader->name(), shaderTypeName(type));
  }
}

TEST_F(ShaderFactory, NumbersWithoutAClassGiveNothing) {
  // These numbers have no row in the table, and -1 lies below its range; each must give null and
  // not throw.
  for (int type : {0, 51, 65, 70, 130, 145, 160, -1})
    EXPECT_EQ(graph()->shaderForType(static_cast<ShaderType>(type), "none", 0), nullptr) << type;
}

TEST_F(ShaderFactory, SettingsNamesFollowTheTable) {
  const std::pair<ShaderType, const char *> cases[] = {
      {ShaderTypeHSB, "HSB"},         {ShaderTypeBlur, "Retro Blur"},       {ShaderTypeDoubleBlur, "DoubleBlur"},
      {ShaderTypeColorStepper, "ColorStepper"}, {ShaderTypeOnOff, "On Off"}, {ShaderTypeOutline, "Outline"},
      {ShaderTypeSolidColor, "Color Overlay"},
  };
  for (auto &[type, name] : cases) EXPECT_EQ(graph()->shaderForType(type, "names", 0)->settings->name, name);
}

TEST_F(ShaderFactory, CatalogueListsHoldEveryCategoryEntry) {
  EXPECT_EQ(graph()->basicShaders.size(), 11u);
  EXPECT_EQ(graph()->mixShaders.size(), 12u);
  EXPECT_EQ(graph()->filterShaders.size(), 21u);
  EXPECT_EQ(graph()->transformShaders.size(), 14u);
  EXPECT_EQ(graph()->maskShaders.size(), 4u);
  EXPECT_EQ(graph()->glitchShaders.size(), 8u);
  EXPECT_EQ(graph()->nodeFilterShaders.size(), 21u);
  // The six lists above add up: 11 + 12 + 21 + 14 + 4 + 8 = 70. The maps by type hold 69, as one
  // type is listed twice.
  EXPECT_EQ(graph()->allAvailableShaders.size(), 70u);
  EXPECT_EQ(graph()->availableShadersByType.size(), 69u);
  EXPECT_EQ(graph()->nodeAvailableShadersByType.size(), 69u);
  ASSERT_EQ(graph()->defaultFavoriteShaders.size(), 11u);
  EXPECT_EQ(graph()->defaultFavoriteShaders.front()->name, "Blend");
  // "Glitch" stands in two lists; the map keeps the later one.
  EXPECT_EQ(graph()->availableShadersByType[ShaderTypeGlitch], graph()->glitchShaders.front());
  EXPECT_NE(graph()->filterShaders[6], graph()->glitchShaders.front());
  // The node menu has entries of its own, so a preview drawn for one list does not touch the
  // other.
  EXPECT_NE(graph()->basicShaders.front(), graph()->nodeBasicShaders.front());
}

TEST_F(ShaderFactory, FavoritesComeInTypeOrderWithGapsForTypesOutsideTheCatalogue) {
  auto parameters = ParameterService::getService();
  auto saved = parameters->favoriteShaderTypes;
  parameters->favoriteShaderTypes = {80, 1, 6, 29};
  auto favorites = graph()->favoriteShaders();
  // Put back before the first assertion, since a failing ASSERT leaves the test at once and would
  // keep the changed list in the service.
  parameters->favoriteShaderTypes = saved;
  ASSERT_EQ(favorites.size(), 4u);
  // From 80, 1, 6, 29 come 1, 6, an empty place for 29, then 80, so callers must expect null
  // entries.
  EXPECT_EQ(favorites[0]->type, 1);
  EXPECT_EQ(favorites[1]->type, 6);
  EXPECT_EQ(favorites[2], nullptr);
  EXPECT_EQ(favorites[3]->type, 80);
}

TEST_F(ShaderFactory, PreviewsShowTheEffectDarkened) {
  auto entry = graph()->nodeAvailableShadersByType[ShaderTypeOnOff];
  auto input = std::make_shared<ofFbo>();
  input->allocate(Width, Height, GL_RGBA);
  fillFrame(*input, White);
  graph()->updateShaderPreviews(input);
  // updateShaderPreviews leaves the drawing to the queue; without draining it the previews could
  // not be read yet.
  PreviewQueue::getService()->drain();
  // On Off starts off: nothing but the half-transparent black.
  ASSERT_TRUE(entry->preview->isAllocated());
  // Entries read the graph's own input buffer, not the frame passed in. It stays pure white, so
  // the darkening happens in the preview alone.
  EXPECT_EQ(entry->inputFrame, graph()->previewInputFbo);
  EXPECT_EQ(readPixel(*graph()->previewInputFbo, 200, 100), White);

  auto hsb = graph()->nodeAvailableShadersByType[ShaderTypeHSB];
  ofPixels pixels;
  hsb->preview->readToPixels(pixels);
  ASSERT_EQ(pixels.getWidth(), AvailableShader::PreviewWidth);
  // White under half-transparent black is about 255 / 2 = 127; the margin of 4 allows for
  // rounding.
  EXPECT_NEAR(pixels.at(200, 100, 0), 127, 4);
  EXPECT_NEAR(pixels.at(200, 100, 2), 127, 4);
}

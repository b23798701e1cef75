/*
 * Draws the generators' settings panels through a driven ImGui and clicks one of their buttons,
 * with a MainApp alive meanwhile.
 */
#include "app/MainApp.h"
#include "graph/ShaderChainerService.h"
#include "graph/ShaderFactory.h"
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/SimpleShapeShader.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>

class GeneratorPanels : public GraphGLTest {
protected:
  MainApp app{nullptr};
  GuiDriver gui;
};

TEST_F(GeneratorPanels, EveryPanelDrawsAndTwoOfAKindKeepApart) {
  for (auto &[type, make] : shaderFactoryRows()) {
    // Two nodes of one type are drawn in the same frames, so widgets that did not include the node
    // in their ids would collide.
    auto first = make("first", 0), second = make("second", 0);
    if (!dynamic_cast<GeneratorShader *>(first.get())) continue;
    gui.frames(2, [&] {
      first->drawSettings();
      second->drawSettings();
    });
  }
}

TEST_F(GeneratorPanels, RandomizeShapeButtonRandomizesTheShape) {
  auto shape = std::static_pointer_cast<SimpleShapeShader>(
      ShaderChainerService::getService()->shaderForType(ShaderTypeSimpleShape, "shape", 0));
  // Copied before the click, since randomizing must leave the background alone while the scale
  // moves off 3.
  auto background = *shape->settings->shapeBackgroundColor->color;
  auto draw = [&] { shape->drawSettings(); };
  gui.click(gui.locate(gui.idOf("Randomize Shape##shape"), draw), draw);
  EXPECT_NE(shape->settings->scale->value, 3.0f);
  EXPECT_EQ(*shape->settings->shapeBackgroundColor->color, background);
}

/*
 * Checks pasteConnectables and replaceShader on a live graph. Each test builds a small chain,
 * makes the call, then reads the links back through the nodes' own inputs and outputs. Copies come
 * back in the order their originals were passed, which is why copies[0] can be compared with the
 * first node. One test also renders, to show that a copied chain draws what the original draws.
 */
#include "graph/ShaderChainerService.h"
#include "params/ParameterService.h"
#include "shaders/effects/HSBSettings.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>

namespace {


// The cast to Shader is unchecked, so pass only shader nodes, not sources. Settings of another
// class give a null pointer.
std::shared_ptr<HSBSettings> hsb(const std::shared_ptr<Connectable> &node) {
  return std::dynamic_pointer_cast<HSBSettings>(std::static_pointer_cast<Shader>(node)->settings);
}
} // namespace

class Paste : public GraphGLTest {};

TEST_F(Paste, CopiesAreLinkedAmongThemselvesAndFedByOutsideNodes) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  auto c = graph()->makeShader(ShaderTypeMirror);
  link(source, a);
  link(a, b);
  link(b, c);

  auto copies = graph()->pasteConnectables({a, b});
  ASSERT_EQ(copies.size(), 2u);
  auto copyA = copies[0], copyB = copies[1];
  EXPECT_NE(copyA->id(), a->id());
  EXPECT_EQ(copyA->inputs.at(0)->start, source) << "the copy of an effect fed from outside is fed by the same node";
  EXPECT_EQ(copyB->inputs.at(0)->start, copyA) << "links among the pasted nodes join the copies";
  EXPECT_TRUE(copyB->outputs.empty()) << "links leaving the pasted set are not copied";
  // An output slot can feed several nodes: the source now feeds a and its copy, while a still
  // feeds only b.
  EXPECT_EQ(source->outputs.at(0).size(), 2u);
  EXPECT_EQ(a->outputs.at(0).size(), 1u);

  // Both chains start at the same source with equal settings, so one frame must leave the same
  // pixel in b and its copy.
  renderFrame();
  EXPECT_TRUE(near(readPixel(*copyB->frame(), 2, 2), readPixel(*b->frame(), 2, 2)));
}

TEST_F(Paste, CopiesTakeValuesAndPositionButNotBindingsOrTheColourObject) {
  auto original = graph()->makeShader(ShaderTypeHSB);
  auto settings = hsb(original);
  settings->hue->setValue(0.25f);
  settings->x->setValue(300);
  settings->y->setValue(120.5f);
  settings->hue->midiDescriptor = "0:Keys:176:1:7:$";
  ParameterService::getService()->addFavorite(settings->saturation);

  auto copies = graph()->pasteConnectables({original});
  ASSERT_EQ(copies.size(), 1u);
  auto copied = hsb(copies[0]);
  EXPECT_FLOAT_EQ(copied->hue->value, 0.25f);
  EXPECT_FLOAT_EQ(copied->x->value, 300);
  EXPECT_EQ(copied->x->intValue, 300);
  EXPECT_FLOAT_EQ(copied->y->value, 120.5f);
  EXPECT_NE(copied->hue->paramId, settings->hue->paramId);
  EXPECT_EQ(copied->hue->midiDescriptor, "");
  EXPECT_FALSE(copied->saturation->favorited) << "the copy is not registered as a favourite";
  EXPECT_NE(copied->hue->color, settings->hue->color);
  ParameterService::getService()->removeFavorite(settings->saturation);
}

TEST_F(Paste, ReplaceShaderKeepsTheChainConnected) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  auto c = graph()->makeShader(ShaderTypeHSB);
  link(source, a);
  link(a, b);
  link(b, c);
  auto replacement = graph()->replaceShader(b, ShaderTypeMirror);
  ASSERT_TRUE(replacement);
  EXPECT_FALSE(graph()->shaders.count(b->shaderId));
  EXPECT_EQ(replacement->inputs.at(0)->start, a);
  EXPECT_EQ(c->inputs.at(0)->start, replacement);
  // A type that builds no shader must leave the old node in place, not remove it first.
  EXPECT_EQ(graph()->replaceShader(c, ShaderTypeNone), nullptr);
  EXPECT_TRUE(graph()->shaders.count(c->shaderId));
}

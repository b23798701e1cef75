/*
 * Renders small graphs from a four-coloured pattern source and reads the canvases back, to check
 * which nodes a frame reaches and in what order. Tests build the graph with makeConnection, or
 * wire it by hand where the graph would refuse, and then call renderFrame. The walk goes from a
 * source along links from output 0 into input 0, and each node it reaches shades into its own
 * canvas, which feeds the next. Where a node must not be rendered, its canvas is filled with blue
 * first, so a later change would show.
 */
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "params/ParameterService.h"
#include "shaders/effects/HSBShader.h"
#include "shaders/effects/OnOffShader.h"
#include "shaders/effects/PixelShader.h"
#include "sources/VideoSourceService.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>

namespace {
} // namespace

class GraphRender : public GraphGLTest {};

TEST_F(GraphRender, SourceThroughHueShiftAndPixelateRendersTheExpectedPixels) {
  auto source = addPatternSource();
  auto hsb = std::static_pointer_cast<HSBShader>(graph()->makeShader(ShaderTypeHSB));
  auto pixelate = std::static_pointer_cast<PixelShader>(graph()->makeShader(ShaderTypePixel));
  // The hue is given in full turns, so a third moves each primary colour on to the next.
  hsb->settings->hue->setValue(1.0f / 3.0f);
  graph()->makeConnection(source, hsb, ConnectionTypeSource, 0, 0, false);
  graph()->makeConnection(hsb, pixelate, ConnectionTypeShader, 0, 0, false);

  renderFrame();

  // The hue turns a third: red to green, green to blue, white stays. Blocks of 24.1 pixels
  // take the colour at their centre, so block (1, 0), centred at (36, 12), is all top-right.
  auto &out = *pixelate->canvas;
  EXPECT_TRUE(near(readPixel(out, 10, 5), Green));
  EXPECT_TRUE(near(readPixel(out, 30, 5), Blue));
  // This point lies in the bottom-left quarter but in block (1, 0), which reaches down to 24.1, so
  // it takes that block's blue. The HSB canvas still has red at the same place, as checked at the
  // end.
  EXPECT_TRUE(near(readPixel(out, 30, 20), Blue));
  EXPECT_TRUE(near(readPixel(out, 10, 30), Red));
  EXPECT_TRUE(near(readPixel(out, 60, 30), White));
  // The first shader of the chain holds the unpixelated picture.
  EXPECT_TRUE(near(readPixel(*hsb->canvas, 30, 20), Red));
}

TEST_F(GraphRender, NeutralHsbLeavesThePictureUnchanged) {
  auto source = addPatternSource();
  auto hsb = graph()->makeShader(ShaderTypeHSB);
  graph()->makeConnection(source, hsb, ConnectionTypeSource, 0, 0, false);
  renderFrame();
  // One point in each quarter, compared with the source's own frame and not with fixed colours.
  for (auto [x, y] : {std::pair{5, 5}, {40, 5}, {5, 20}, {40, 20}})
    EXPECT_TRUE(near(readPixel(*hsb->canvas, x, y), readPixel(*source->fbo, x, y))) << x << "," << y;
}

TEST_F(GraphRender, ChainRendersInDepthOrderAndRecordsTheDeepestEnd) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeOnOff);
  auto b = graph()->makeShader(ShaderTypeHSB);
  auto c = graph()->makeShader(ShaderTypeHSB);
  // This node starts switched off and would draw nothing, leaving the whole chain without a
  // picture.
  std::static_pointer_cast<OnOffSettings>(a->settings)->enabled->setBoolValue(true);
  graph()->makeConnection(source, a, ConnectionTypeSource, 0, 0, false);
  graph()->makeConnection(a, b, ConnectionTypeShader, 0, 0, false);
  graph()->makeConnection(b, c, ConnectionTypeShader, 0, 0, false);
  // The record belongs to the service and not to the graph, so it is set back before the frame
  // that is to be measured.
  ParameterService::getService()->deepestShaderDepth = 0;

  renderFrame();

  EXPECT_TRUE(near(readPixel(*c->canvas, 40, 20), White));
  EXPECT_EQ(ParameterService::getService()->deepestShaderId, c->shaderId);
  // Depth counts from 0 at the first shader below the source: a is 0, b is 1 and c is 2.
  EXPECT_EQ(ParameterService::getService()->deepestShaderDepth, 2);
  EXPECT_TRUE(b->settings->parameters.front()->active);
}

TEST_F(GraphRender, InactiveSourceClearsItsChainWithoutShading) {
  auto source = addPatternSource();
  auto hsb = graph()->makeShader(ShaderTypeHSB);
  graph()->makeConnection(source, hsb, ConnectionTypeSource, 0, 0, false);
  renderFrame();
  // Makes sure there is a picture first; otherwise the empty canvas at the end would prove
  // nothing.
  ASSERT_TRUE(near(readPixel(*hsb->canvas, 5, 5), Red));

  source->active = false;
  renderFrame();
  // The count stays at the one frame from before: an inactive source does not draw.
  EXPECT_EQ(source->framesRendered, 1);
  EXPECT_TRUE(hsb->sourceInactive);
  // The old picture is wiped and not left standing, unlike below an inactive shader.
  EXPECT_EQ(readPixel(*hsb->canvas, 5, 5), Clear);
}

TEST_F(GraphRender, InactiveShaderStopsTheWalkAndKeepsItsPicture) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  graph()->makeConnection(source, a, ConnectionTypeSource, 0, 0, false);
  graph()->makeConnection(a, b, ConnectionTypeShader, 0, 0, false);
  fillFrame(*a->canvas, Blue);
  fillFrame(*b->canvas, Blue);
  // The source above still renders, so only this node stops the walk. Its own canvas is not
  // cleared, and b is not reached although it is active.
  a->active = false;
  renderFrame();
  EXPECT_EQ(readPixel(*a->canvas, 5, 5), Blue);
  EXPECT_EQ(readPixel(*b->canvas, 5, 5), Blue);
}

TEST_F(GraphRender, OnlyLinksFromOutputZeroIntoInputZeroContinueTheWalk) {
  auto source = addPatternSource();
  auto head = graph()->makeShader(ShaderTypeHSB);
  auto viaAux = graph()->makeShader(ShaderTypeHSB);
  auto viaSecondInput = graph()->makeShader(ShaderTypeHSB);
  auto fedOnSecondInput = graph()->makeShader(ShaderTypeHSB);
  graph()->makeConnection(source, head, ConnectionTypeSource, 0, 0, false);
  // Three ways that must not continue the walk: out of the auxiliary output, into a second input
  // from a shader, and into a second input straight from a source.
  graph()->makeConnection(head, viaAux, ConnectionTypeShader, auxOutputSlot, 0, false);
  graph()->makeConnection(head, viaSecondInput, ConnectionTypeShader, 0, 1, false);
  graph()->makeConnection(source, fedOnSecondInput, ConnectionTypeSource, 0, 1, false);
  for (auto &shader : {viaAux, viaSecondInput, fedOnSecondInput}) fillFrame(*shader->canvas, Blue);

  renderFrame();

  EXPECT_TRUE(near(readPixel(*head->canvas, 5, 5), Red));
  for (auto &shader : {viaAux, viaSecondInput, fedOnSecondInput})
    EXPECT_EQ(readPixel(*shader->canvas, 5, 5), Blue) << shader->shaderId;
}

TEST_F(GraphRender, LinkThatWouldCloseALoopIsRefusedAndTheFrameStillRenders) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  graph()->makeConnection(source, a, ConnectionTypeSource, 0, 0, false);
  graph()->makeConnection(a, b, ConnectionTypeShader, 0, 0, false);
  size_t before = graph()->connections.size();

  // A loop counts through whichever slots it runs: into a second input, out of the auxiliary
  // output, or from a node straight back into itself.
  EXPECT_EQ(graph()->makeConnection(b, a, ConnectionTypeShader, 0, 1, false), nullptr);
  EXPECT_EQ(graph()->makeConnection(b, a, ConnectionTypeShader, auxOutputSlot, 0, false), nullptr);
  EXPECT_EQ(graph()->makeConnection(b, b, ConnectionTypeShader, 0, 1, false), nullptr);
  EXPECT_EQ(graph()->connections.size(), before);
  // The second refused link aimed at this very slot. The check has to come before anything is
  // stored, or the source's link would have been replaced.
  EXPECT_EQ(a->inputs.at(0)->start, source);

  renderFrame();
  EXPECT_TRUE(near(readPixel(*b->canvas, 40, 20), White));
}

TEST_F(GraphRender, BadConnectionsAreDroppedBeforeTheWalk) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto connection = graph()->makeConnection(source, a, ConnectionTypeSource, 0, 0, false);
  // Two kinds of bad entry: a connection that has lost its end, and a key with no connection at
  // all. Following either would dereference null, so both must be gone before the walk starts.
  connection->end = nullptr;
  graph()->connections["empty"] = nullptr;
  renderFrame();
  EXPECT_TRUE(graph()->connections.empty());
}

TEST_F(GraphRender, ReregisteringAnIdDetachesTheOldShader) {
  auto source = addPatternSource();
  auto old = graph()->makeShader(ShaderTypeHSB);
  graph()->makeConnection(source, old, ConnectionTypeSource, 0, 0, false);
  fillFrame(*old->canvas, Blue);

  // A new node under the old id. It is not in the graph until addShader puts it in the old one's
  // place.
  auto replacement = graph()->shaderForType(ShaderTypeHSB, old->shaderId, 0);
  graph()->addShader(replacement);

  EXPECT_EQ(graph()->shaderForId(old->shaderId), replacement);
  // The old node's links are removed and not handed over, so the replacement starts unconnected.
  EXPECT_TRUE(old->inputs.empty());
  EXPECT_TRUE(graph()->connections.empty());
  renderFrame();
  // The old node still exists through this test's pointer, but no frame reaches it any more.
  EXPECT_EQ(readPixel(*old->canvas, 5, 5), Blue);
}

TEST_F(GraphRender, ALoopWiredPastTheChecksStillEndsTheFrame) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  graph()->makeConnection(source, a, ConnectionTypeSource, 0, 0, false);
  graph()->makeConnection(a, b, ConnectionTypeShader, 0, 0, false);
  // b feeds a's input 0 as well, wired by hand as a corrupt graph would be.
  auto back = std::make_shared<Connection>(b, a, ConnectionTypeShader, 0, 0);
  // Only b's output list gets the link, so a still takes its picture from the source while the
  // walk is led from b back to a.
  b->outputs[0].push_back(back);

  // Rendered twice, so the second walk also starts with the loop in place and has to end.
  renderFrame();
  renderFrame();

  EXPECT_TRUE(near(readPixel(*b->canvas, 5, 5), Red));
  // The graph does not know this link, so it is dropped by hand. It holds b and b holds it, and
  // neither would be freed otherwise.
  b->outputs.clear();
}

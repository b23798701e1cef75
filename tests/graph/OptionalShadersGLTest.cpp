/*
 * Checks the optional effects that each source and effect node carries: what the lists hold, how
 * they change the picture and when they are made and dropped. The enabled effects run in list
 * order on the node's own frame, before the nodes below read it. They are shaders like those in
 * the graph but are not entered there, and they have no canvas, ring or list of their own. Tests
 * pick an effect by type, switch it on directly or by clicking its header, render, and compare
 * whole frames.
 */
#include "app/MainApp.h"
#include "core/ConfigService.h"
#include "graph/OptionalShaders.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "params/OscillationService.h"
#include "params/ParameterService.h"
#include "params/VideoSourceSettings.h"
#include "sources/VideoSourceService.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> typesOf(const std::vector<std::shared_ptr<Shader>> &effects) {
  std::vector<int> types;
  for (auto &effect : effects) types.push_back(effect->type());
  return types;
}

// Gives the first match, or null when the list has none; callers that use the result unchecked
// rely on the type being in the list.
std::shared_ptr<Shader> effectOfType(const std::vector<std::shared_ptr<Shader>> &effects, ShaderType type) {
  for (auto &effect : effects)
    if (effect->type() == type) return effect;
  return nullptr;
}

float valueOf(const std::shared_ptr<Shader> &effect, const std::string &name) {
  auto parameter = effect->settings->findParameter(name);
  // A name that is not found gives -1, so a renamed parameter fails the comparison instead of
  // crashing on null.
  return parameter ? parameter->value : -1;
}

// Copies the pixels out of graphics memory, so a later frame cannot change a picture kept for
// comparison.
ofPixels pixelsOf(ofFbo &fbo) {
  ofPixels pixels;
  fbo.readToPixels(pixels);
  return pixels;
}

// The largest gap in any single channel, so one wrong pixel is enough to show. The loop runs over
// a's size, so b must be at least as large.
int largestDifference(const ofPixels &a, const ofPixels &b) {
  int largest = 0;
  for (size_t i = 0; i < a.size(); i++) largest = std::max(largest, std::abs(int(a.getData()[i]) - int(b.getData()[i])));
  return largest;
}

// A source that draws its pattern only on its first frame, as a paused movie or a camera
// between images leaves its frame as it was.
class StillSource : public PatternSource {
public:
  using PatternSource::PatternSource;
  void saveFrame() override {
    // The base method counts the frame it draws, so the counter leaves 0 and later calls only
    // count on.
    if (framesRendered == 0) PatternSource::saveFrame();
    else framesRendered++;
  }
};
} // namespace

class OptionalEffects : public GraphGLTest {
protected:
  MainApp app{nullptr};
};

TEST_F(OptionalEffects, ListsHoldTheirTypesInOrderWithTheSourcePresets) {
  auto source = addPatternSource();
  auto shader = graph()->makeShader(ShaderTypePixel);
  EXPECT_EQ(typesOf(source->optionalShaders.shaders), (std::vector<int>{1, 6, 75, 101, 5, 45, 41}));
  EXPECT_EQ(typesOf(shader->optionalShaders), (std::vector<int>{1, 124, 6, 75, 101, 5, 45, 41}));
  // The braces copy the lists, but the entries are shared pointers, so the checks still see the
  // real effects.
  for (auto &list : {source->optionalShaders.shaders, shader->optionalShaders})
    for (auto &effect : list) {
      EXPECT_TRUE(effect->optional);
      EXPECT_FALSE(effect->enabled);
      // An effect must not carry effects of its own, or making one list would go on without end.
      EXPECT_TRUE(effect->optionalShaders.empty());
      EXPECT_FALSE(effect->canvas->isAllocated());
      EXPECT_FALSE(effect->feedbackDestination);
      EXPECT_EQ(graph()->shaders.count(effect->shaderId), 0u);
    }

  // A source's list starts from its own presets for the two mask effects, where a node's list
  // keeps what the classes set.
  auto sourceColorMask = effectOfType(source->optionalShaders.shaders, ShaderTypeColorKeyMaskMaker);
  ASSERT_TRUE(sourceColorMask);
  EXPECT_EQ(valueOf(sourceColorMask, "Draw Miss"), 1);
  EXPECT_FLOAT_EQ(valueOf(sourceColorMask, "Tolerance"), 0.1f);
  EXPECT_EQ(*sourceColorMask->settings->findParameter("Color")->color, (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(valueOf(effectOfType(source->optionalShaders.shaders, ShaderTypeLumaMaskMaker), "Draw Input"), 1);
  // The effect node's list keeps the class defaults.
  for (ShaderType type : {ShaderTypeColorKeyMaskMaker, ShaderTypeLumaMaskMaker}) {
    // A throw-away shader that shows the class defaults, so the test need not repeat their
    // numbers.
    auto fresh = graph()->shaderForType(type, "defaults", 0);
    auto inList = effectOfType(shader->optionalShaders, type);
    ASSERT_TRUE(fresh && inList);
    for (auto &parameter : fresh->settings->parameters)
      EXPECT_EQ(valueOf(inList, parameter->name), parameter->value) << parameter->name;
    // Its parameters would otherwise stay in the registry after the test is done with it.
    fresh->settings->unregisterParameters();
  }

  // Registered again (an undone removal), a node keeps its list; so does a source.
  auto list = shader->optionalShaders;
  graph()->addShader(shader);
  // This compares pointers: the same effects must still be there, since new ones with equal values
  // would have lost the user's settings.
  EXPECT_EQ(shader->optionalShaders, list);
  auto sourceList = source->optionalShaders.shaders;
  sources()->addVideoSource(source, source->id(), 0);
  EXPECT_EQ(source->optionalShaders.shaders, sourceList);
}

TEST_F(OptionalEffects, EnabledEffectsRunInListOrderAndDisabledOnesDoNothing) {
  auto source = addPatternSource();
  renderFrame();
  auto plain = pixelsOf(*source->fbo);
  EXPECT_EQ(largestDifference(plain, pixelsOf(*patternFrame())), 0) << "all off: the source as it is";

  auto &list = source->optionalShaders.shaders;
  auto hsb = effectOfType(list, ShaderTypeHSB);
  auto blur = effectOfType(list, ShaderTypeDoubleBlur);
  hsb->settings->findParameter("Saturation")->setValue(0);
  blur->settings->findParameter("Amount")->setValue(20);
  hsb->enabled = blur->enabled = true;
  renderFrame();
  auto both = pixelsOf(*source->fbo);

  // The same two steps by hand, in both orders.
  auto step = [](Shader &effect, std::shared_ptr<ofFbo> input) {
    // Shades straight into a new frame, past the node and its list, which gives a reference that
    // does not depend on the code under test.
    auto output = std::make_shared<ofFbo>();
    output->allocate(Width, Height, GL_RGBA);
    effect.shade(input, output);
    return output;
  };
  // The inner call runs first, so this is HSB and then blur.
  auto hsbThenBlur = pixelsOf(*step(*blur, step(*hsb, patternFrame())));
  auto blurThenHsb = pixelsOf(*step(*hsb, step(*blur, patternFrame())));
  EXPECT_LE(largestDifference(both, hsbThenBlur), 2);
  // The two orders must differ visibly, or matching one of them within 2 would say nothing about
  // the order.
  EXPECT_GT(largestDifference(both, blurThenHsb), 20);

  hsb->enabled = false;
  // With only one of the two switched off, the other must keep working on the source's plain
  // picture.
  renderFrame();
  EXPECT_LE(largestDifference(pixelsOf(*source->fbo), pixelsOf(*step(*blur, patternFrame()))), 2);
}

TEST_F(OptionalEffects, SourceThatDoesNotRedrawKeepsOneBlur) {
  auto source = std::make_shared<StillSource>("still");
  sources()->addVideoSource(source, "still", 0);
  auto blur = effectOfType(source->optionalShaders.shaders, ShaderTypeDoubleBlur);
  blur->settings->findParameter("Amount")->setValue(20);
  blur->enabled = true;
  renderFrame();
  renderFrame();
  auto second = pixelsOf(*source->fbo);
  // If the blur worked on its own result, each of these 48 frames would soften the picture
  // further. It has to start from the picture as drawn each time, and so the difference must be
  // exactly 0.
  for (int frame = 3; frame <= 50; frame++) renderFrame();
  EXPECT_EQ(largestDifference(pixelsOf(*source->fbo), second), 0);
  EXPECT_GT(largestDifference(second, pixelsOf(*patternFrame())), 20) << "blurred at all";

  // Switched off, the still source shows its own picture again.
  blur->enabled = false;
  renderFrame();
  // The source has not drawn since its first frame, so its plain picture must have been kept apart
  // from the blurred one.
  EXPECT_EQ(largestDifference(pixelsOf(*source->fbo), pixelsOf(*patternFrame())), 0);
}

TEST_F(OptionalEffects, EffectNodeAppliesItsListBeforeFeedingTheNodesBelow) {
  auto source = addPatternSource();
  auto pixel = graph()->makeShader(ShaderTypeOnOff);
  auto below = graph()->makeShader(ShaderTypeHSB);
  link(source, pixel);
  link(pixel, below);
  // On Off starts off and draws nothing: the node's Background effect fills its canvas.
  auto background = effectOfType(pixel->optionalShaders, ShaderTypeBackground);
  background->enabled = true;
  renderFrame();
  Rgba filled = readPixel(*pixel->canvas, 5, 5);
  EXPECT_NE(filled, Clear);
  // The HSB node below is at its neutral settings and passes the colour on, so an equal pixel
  // shows that it read the canvas after the background effect had run.
  EXPECT_EQ(readPixel(*below->canvas, 5, 5), filled);
}

TEST_F(OptionalEffects, HeadersEnableTheirEffectAndAreKeyedByTheEffect) {
  GuiDriver gui;
  auto first = graph()->makeShader(ShaderTypePixel);
  auto second = graph()->makeShader(ShaderTypePixel);
  auto shown = first;
  // The lambda holds shown by reference, so assigning another node changes what the next frame
  // draws, in the same place of the same window.
  auto draw = [&] { shown->drawOptionalSettings(); };
  // The effects' headers are drawn only while this one is open, so it has to be clicked before
  // they can be located.
  gui.click(gui.locate(gui.idOf("Extra Settings"), draw), draw);
  auto hsb = effectOfType(first->optionalShaders, ShaderTypeHSB);
  gui.click(gui.locate(gui.idOf("HSB##" + hsb->shaderId), draw), draw);
  EXPECT_TRUE(hsb->enabled);
  for (auto &effect : first->optionalShaders)
    if (effect != hsb) EXPECT_FALSE(effect->enabled) << effect->name();

  // The next node of the same type drawn in the same place: its HSB stays off.
  shown = second;
  // ImGui remembers an open header by its id. With the label alone as id, the second node's HSB
  // would appear open here and be switched on; the shader id in it keeps the two apart.
  gui.frames(2, draw);
  for (auto &effect : second->optionalShaders) EXPECT_FALSE(effect->enabled) << effect->name();

  // Collapsing "Extra Settings" keeps the first node's HSB running.
  shown = first;
  gui.frames(2, draw);
  gui.click(gui.locate(gui.idOf("Extra Settings"), draw), draw);
  // With the section closed the effect headers are not drawn at all, and an undrawn header must
  // not count as a closed one.
  gui.frames(2, draw);
  EXPECT_TRUE(hsb->enabled);
}

TEST_F(OptionalEffects, DroppedNodesTakeTheirEffectsOutOfTheRegistries) {
  auto parameters = ParameterService::getService();
  auto oscillators = OscillationService::getService();
  // Counted before either node exists, so the end can be compared with a clean start.
  size_t parameterCount = parameters->parameterCount(), oscillatorCount = oscillators->oscillators.size();
  {
    // The pointers live only in this block. At its end the last hold on the nodes goes, and their
    // effects must take their own parameters and oscillators out of the registries.
    auto shader = graph()->shaderForType(ShaderTypePixel, "dropped", 0);
    graph()->addShader(shader);
    auto source = addPatternSource("dropped-source");
    EXPECT_GT(parameters->parameterCount(), parameterCount);
    graph()->removeShader(shader);
    sources()->removeVideoSource(source);
    // The nodes' own Parameters stay registered after a removal (an undo brings them back).
    shader->settings->unregisterParameters();
    source->settings->unregisterParameters();
  }
  EXPECT_EQ(parameters->parameterCount(), parameterCount);
  EXPECT_EQ(oscillators->oscillators.size(), oscillatorCount);
}

// Eight shaders per node would be most of a workspace's load: a loaded node makes its list when
// its panel first shows, and its effects are then registered like those of a node added by hand.
TEST_F(OptionalEffects, ALoadedNodeMakesItsListWhenItsPanelFirstShows) {
  TempFolder folder;
  std::string saved = folder.path() + "/graph.json";
  auto config = ConfigService::getService();
  auto added = graph()->makeShader(ShaderTypePixel);
  config->saveConfigFile(saved);
  ASSERT_TRUE(config->loadConfigFile(saved));
  // Loading makes a new node under the saved id, while added still points to the one from before.
  auto loaded = graph()->shaderForId(added->shaderId);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->optionalShaders.empty());
  renderFrame();
  EXPECT_TRUE(loaded->optionalShaders.empty()) << "none is on, so rendering needs none";

  GuiDriver gui;
  auto draw = [&] { loaded->drawOptionalSettings(); };
  // One frame is enough, with the section still closed: showing the panel makes the list, not
  // opening it.
  gui.frames(1, draw);
  EXPECT_EQ(typesOf(loaded->optionalShaders), (std::vector<int>{1, 124, 6, 75, 101, 5, 45, 41}));
  auto list = loaded->optionalShaders;
  gui.click(gui.locate(gui.idOf("Extra Settings"), draw), draw);
  auto hsb = effectOfType(loaded->optionalShaders, ShaderTypeHSB);
  // Each id must lead to this very parameter object. An effect made late but left unregistered
  // would draw normally and yet not be found by its id.
  for (auto &parameter : hsb->settings->parameters)
    EXPECT_EQ(ParameterService::getService()->parameterForId(parameter->paramId), parameter) << parameter->name;
  EXPECT_EQ(loaded->optionalShaders, list) << "made once";
}

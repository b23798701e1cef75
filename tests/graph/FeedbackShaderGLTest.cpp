/*
 * Runs the feedback effect in real graph frames and checks the uniforms it sends, the ring it
 * reads and the pixels it draws. Sources push their frames into a ring while something reads it,
 * and the effect mixes its input with an older entry of the ring it has chosen. That choice is
 * made while rendering, so tests change a setting, render at least one frame and then look at
 * feedbackSource, writeIndex or the canvas. CountingSource gives each frame its own red value, so
 * a pixel tells which frame was read.
 */
#include "app/MainApp.h"
#include "editor/CommandExecutor.h"
#include "graph/Connection.h"
#include "graph/FeedbackShader.h"
#include "graph/FeedbackSource.h"
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "sources/VideoSourceService.h"
#include "support/Services.h"
#include "support/GeneratorProbes.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/ShaderChecks.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Frame n (counting from 1) is flat, its red channel 4 n: frames tell their index.
class CountingSource : public PatternSource {
public:
  using PatternSource::PatternSource;
  void saveFrame() override {
    // Counts before it fills, so frame 1 has red 4 and differs from a blank frame. At frame 64 the
    // red wraps to 0, so a test can tell frames apart only up to 63.
    framesRendered++;
    fillFrame(*fbo, Rgba{(4 * framesRendered) % 256, 0, 0, 255});
  }
};

// The division drops a remainder: red 80 to 83 all read as frame 20.
int frameIndexOf(Rgba pixel) { return pixel[0] / 4; }

std::shared_ptr<FeedbackShader> makeFeedback() {
  return std::static_pointer_cast<FeedbackShader>(graph()->makeShader(ShaderTypeFeedback));
}

// Only the delayed frame shows: no input, no fading.
void showFeedbackOnly(FeedbackShader &feedback) {
  feedback.settings->mainAlpha->setValue(0);
  feedback.settings->feedbackAlpha->setValue(1);
}

} // namespace

class FeedbackEffect : public GraphGLTest {
protected:
  std::shared_ptr<CountingSource> addCountingSource(const std::string &id = "counting") {
    auto source = std::make_shared<CountingSource>(id);
    VideoSourceService::getService()->addVideoSource(source, id, 0);
    return source;
  }
  void renderFrames(int count) {
    for (int i = 0; i < count; i++) renderFrame();
  }
};

TEST_F(FeedbackEffect, SettingsListTheirParametersAndOscillators) {
  auto feedback = makeFeedback();
  std::vector<std::string> names;
  for (auto &parameter : feedback->settings->parameters) names.push_back(parameter->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Main Alpha", "Feedback Mix", "Feedback Alpha", "Key Value",
                                             "Key Threshold", "Delay Amount", "Luma Key Enabled", "X", "Y", "Scale",
                                             "Source", "Blend Mode", "Main Takes Priority", "Rotation",
                                             "Allow Auxillary"}));
  EXPECT_EQ(feedback->settings->oscillators.size(), 10u);
  EXPECT_EQ(feedback->settings->name, "Feedback");
  EXPECT_EQ(feedback->settings->source->value, 1);
  EXPECT_EQ(feedback->settings->delayAmount->value, 20);
  // The deepest delay that a ring of 30 can serve: delay 0 reads the entry just before the newest,
  // which leaves 28 further steps back to the oldest.
  EXPECT_EQ(feedback->settings->delayAmount->max, 28);
  EXPECT_FLOAT_EQ(feedback->settings->rotation->max, 1.5707964f);
  EXPECT_EQ(feedback->blendModeNames.size(), 14u);
  EXPECT_EQ(feedback->blendModeNames[13], "Linear Burn");
  EXPECT_EQ(feedback->sourceNames[3], "Original");
  EXPECT_EQ(feedback->inputCount(), 1);
  EXPECT_FALSE(feedback->allowsAuxOutput());
  feedback->settings->allowAuxillary->setValue(1);
  EXPECT_TRUE(feedback->allowsAuxOutput());
  expectSavedAndLoaded(ShaderTypeFeedback);
}

TEST_F(FeedbackEffect, UniformsAtDefaultsAndAfterChanges) {
  // Made without being added to the graph, so no link or source influences the values.
  auto feedback = std::static_pointer_cast<FeedbackShader>(graph()->shaderForType(ShaderTypeFeedback, "uniforms", 0));
  struct Sent {
    const char *name;
    std::vector<float> value;
    bool integer;
  };
  auto expectSent = [&](const std::vector<Sent> &table, const std::string &when) {
    for (auto &[name, value, integer] : table) {
      // The length of the expected value gives the number of components to read back, so translate
      // is read as two floats and the others as one value.
      auto sent = sentAfterShade(*feedback, name, int(value.size()), integer);
      for (size_t i = 0; i < value.size(); i++) EXPECT_NEAR(sent[i], value[i], 1e-6) << when << " " << name;
    }
  };
  expectSent({{"overlayEnabled", {0}, true},  {"fbTexture", {3}, true},    {"lumaEnabled", {0}, true},
              {"mainTexture", {4}, true},     {"mainAlpha", {1}, false},   {"fbAlpha", {0.975f}, false},
              {"priority", {0}, true},        {"fbMix", {0.6f}, false},    {"blendMode", {0}, true},
              {"rotate", {0}, false},         {"lumaKey", {0.5f}, false},  {"lumaThresh", {0.5f}, false},
              {"translate", {0, 0}, false},   {"scale", {1}, false}},
             "defaults");

  auto &s = *feedback->settings;
  s.feedbackAlpha->setValue(0);
  s.scale->setValue(0);
  s.translateX->setValue(0.25f);
  s.translateY->setValue(0.5f);
  s.blendMode->setValue(7);
  s.lumaKeyEnabled->setValue(1);
  s.mainTakesPriority->setValue(1);
  s.rotation->setValue(0.5f);
  s.keyValue->setValue(0.2f);
  s.keyThreshold->setValue(0.1f);
  s.mainAlpha->setValue(0.3f);
  s.feedbackMix->setValue(0.9f);
  // Most settings go out unchanged, but three are mapped. Feedback alpha 0 sends 0.95 and 1 sends
  // 1, so even the lowest setting fades slowly; the default's 0.975 lies halfway. Scale 0 sends 2,
  // where the default sends 1. The Y translation changes its sign while X keeps it.
  expectSent({{"fbAlpha", {0.95f}, false},
              {"scale", {2}, false},
              {"translate", {0.25f, -0.5f}, false},
              {"blendMode", {7}, true},
              {"lumaEnabled", {1}, true},
              {"priority", {1}, true},
              {"rotate", {0.5f}, false},
              {"lumaKey", {0.2f}, false},
              {"lumaThresh", {0.1f}, false},
              {"mainAlpha", {0.3f}, false},
              {"fbMix", {0.9f}, false}},
             "changed");

  // A blend mode outside the 14 names is brought back to them.
  s.feedbackAlpha->setValue(1);
  // Both ends are tried: 15 lies past the last index, 13, and -2 below the first.
  s.blendMode->setValue(15);
  expectSent({{"fbAlpha", {1}, false}, {"blendMode", {13}, true}}, "clamped");
  s.blendMode->setValue(-2);
  expectSent({{"blendMode", {0}, true}}, "clamped");
}

TEST_F(FeedbackEffect, DelayReadsTheFrameItNamesAndStaysInsideTheRing) {
  auto source = addCountingSource();
  auto feedback = makeFeedback();
  link(source, feedback);
  showFeedbackOnly(*feedback);
  feedback->settings->source->setValue(FeedbackShader::OriginSource);
  // More frames than the ring has entries, so it has gone round once and even the longest delay
  // finds a drawn frame instead of a blank one.
  renderFrames(40);
  ASSERT_EQ(feedback->feedbackSource, rings()->feedbackSourceForId("counting"));

  // Frame 41 is the ring's newest when the effect renders; "Delay Amount" d reads frame 40 - d.
  const std::pair<float, int> cases[] = {{20, 20}, {28, 12}, {0, 40}, {35, 12}, {-5, 40}, {13.7f, 26}};
  // Delays outside the range are held at its ends: 35 reads like 28 and -5 like 0. A fraction is
  // rounded, so 13.7 counts as 14 and gives frame 26; cutting it off would give 27.
  int frame = 40;
  for (auto [delay, expected] : cases) {
    feedback->settings->delayAmount->setValue(delay);
    renderFrame();
    frame++;
    // The table is written for frame 41, and each later case renders one frame more, so the
    // expected index moves along. Delay 28, the second case, renders at frame 42 and reads 12 + 1
    // = 13.
    EXPECT_EQ(frameIndexOf(readPixel(*feedback->canvas, 5, 5)), expected + (frame - 41)) << "delay " << delay;
  }
}

TEST_F(FeedbackEffect, OwnRingIsWrittenOnceAFrameAndShowsTheOutputOfEarlierFrames) {
  auto source = addCountingSource();
  auto feedback = makeFeedback();
  link(source, feedback);
  // Half input, half the frame from about twenty-two frames back.
  feedback->settings->feedbackAlpha->setValue(1);
  feedback->settings->feedbackMix->setValue(0.5f);
  renderFrames(5);
  auto ring = feedback->feedbackDestination;
  ASSERT_EQ(feedback->feedbackSource, ring);
  // One push for each of the five frames; a node that pushed twice a frame would stand at 10.
  EXPECT_EQ(ring->writeIndex, 5);
  // The node's own output enters its ring after it has rendered, so frame 29 is the newest entry
  // while frame 30 renders. The default delay of 20 goes back 21 entries from there, to frame 8. A
  // source's ring, which already holds the current frame, would give frame 9.
  renderFrames(25);
  // Frame 30 mixes its own red (120) with the output of frame 8, which had nothing to mix yet
  // and kept its own red (32).
  Rgba out = readPixel(*feedback->canvas, 5, 5);
  // That makes 60 + 16 = 76, with some room for rounding.
  EXPECT_NEAR(out[0], 0.5 * 120 + 0.5 * 32, 3);
}

TEST_F(FeedbackEffect, ARemovedReaderStopsTheRingItReadAndUndoStartsItAgain) {
  struct Case {
    const char *how;
    std::function<void(std::shared_ptr<FeedbackShader>)> remove;
  };
  Case cases[] = {
      {"deleted", [](auto node) { CommandExecutor::getService()->removeShader(node); }},
      {"graph cleared", [](auto) { graph()->clear(); }},
  };
  for (auto &c : cases) {
    // Both rounds use the same id, so each starts with a new source and a new reader instead of
    // what the last removal left.
    auto source = addCountingSource();
    auto feedback = makeFeedback();
    link(source, feedback);
    feedback->settings->source->setValue(FeedbackShader::OriginSource);
    // The reader takes hold of the ring while rendering; before the first frame there would be
    // nothing to stop.
    renderFrames(2);
    // This pointer keeps the ring alive, so it can still be examined once the reader is gone.
    auto ring = source->feedbackDestination;
    ASSERT_EQ(feedback->feedbackSource, ring) << c.how;
    ASSERT_EQ(ring->frames.size(), size_t(FeedbackSource::RingSize)) << c.how;

    c.remove(feedback);
    EXPECT_FALSE(ring->isConsumed()) << c.how;
    EXPECT_TRUE(ring->frames.empty()) << c.how << ": nobody reads the ring, its frames go";
    // Taken after the removal, so any movement in the next three frames would be a push without a
    // reader.
    int index = ring->writeIndex;
    renderFrames(3);
    EXPECT_EQ(ring->writeIndex, index) << c.how << ": nothing is pushed into it";
  }

  // The deletion undone: the reader is back and the ring is written again.
  auto source = addCountingSource("again");
  auto feedback = makeFeedback();
  link(source, feedback);
  feedback->settings->source->setValue(FeedbackShader::OriginSource);
  renderFrame();
  // Removed through the command executor and not through the graph, since only then is there a
  // command to undo.
  CommandExecutor::getService()->removeShader(feedback);
  CommandExecutor::getService()->undo();
  // The restored node has to render once before it counts as a reader again.
  renderFrame();
  auto ring = source->feedbackDestination;
  EXPECT_TRUE(ring->isConsumed());
  EXPECT_EQ(ring->frames.size(), size_t(FeedbackSource::RingSize));
  int index = ring->writeIndex;
  renderFrames(2);
  // One push a frame, as before the removal. The index wraps at the ring's size, so the expected
  // value has to wrap too.
  EXPECT_EQ(ring->writeIndex, (index + 2) % FeedbackSource::RingSize);
}

TEST_F(FeedbackEffect, OriginalHoldsASnapshotUntilClearedAndFinalNodeWritesAgain) {
  auto source = addCountingSource();
  auto feedback = makeFeedback();
  link(source, feedback);
  showFeedbackOnly(*feedback);
  renderFrames(3);
  feedback->settings->source->setValue(FeedbackShader::Original);
  renderFrame();  // frame 4 is the snapshot
  renderFrames(5);
  // The delay is still 20, yet a frame only five renders old shows. That works because the
  // snapshot stands in the older entries too, and not just in the newest.
  EXPECT_EQ(frameIndexOf(readPixel(*feedback->canvas, 5, 5)), 4);
  auto ring = feedback->feedbackDestination;
  // Push mode 0 keeps later frames out of the ring, which would otherwise overwrite the snapshot
  // one entry at a time.
  EXPECT_EQ(ring->pushMode, 0u);
  EXPECT_TRUE(ring->prefilled);

  // "Clear Feedback Buffer" takes a new snapshot on the next frame.
  ring->resize();
  // Nine frames have been rendered so far, so the new snapshot is frame 10, and the two frames
  // after it must not replace it.
  renderFrame();
  renderFrames(2);
  EXPECT_EQ(frameIndexOf(readPixel(*feedback->canvas, 5, 5)), 10);

  // "Final Node" of a node at the end of its chain is its own ring, written again.
  feedback->settings->source->setValue(FeedbackShader::FinalNode);
  // The index stood still while the snapshot was held, so three frames must move it by exactly
  // three, wrapped at the ring's size.
  int index = ring->writeIndex;
  renderFrames(3);
  EXPECT_EQ(ring->pushMode, 1u);
  EXPECT_EQ(ring->writeIndex, (index + 3) % FeedbackSource::RingSize);
}

TEST_F(FeedbackEffect, NodesWithoutASourceReadTheBlankDefaultRing) {
  // No input at all: the preview's throw-away node.
  auto lone = std::static_pointer_cast<FeedbackShader>(graph()->shaderForType(ShaderTypeFeedback, "lone", 0));
  // This node never joins the graph, so its frames are allocated by hand before it shades.
  lone->allocateFrames();
  shadeOnce(*lone, patternFrame());
  EXPECT_EQ(lone->feedbackSource, rings()->defaultFeedbackSource);

  // "Origin Source" below a generator node without a video source upstream.
  auto source = addPatternSource();
  auto first = graph()->makeShader(ShaderTypeHSB);
  auto feedback = makeFeedback();
  link(source, first);
  link(first, feedback);
  feedback->settings->source->setValue(FeedbackShader::OriginSource);
  renderFrame();
  // The search goes up through the HSB node to the pattern source and takes that source's ring,
  // not the ring of the node directly above.
  EXPECT_EQ(feedback->feedbackSource, rings()->feedbackSourceForId("pattern"));
  graph()->removeConnectionsForConnectable(source);
  // Asks for the choice directly, without rendering a frame in between. The search now ends at the
  // HSB node, which has no input any more.
  feedback->updateFeedbackSource();
  EXPECT_EQ(feedback->feedbackSource, rings()->defaultFeedbackSource);
}

TEST_F(FeedbackEffect, AuxiliaryChainReworksTheDelayedFrameAndALoopEnds) {
  auto source = addPatternSource();
  auto feedback = makeFeedback();
  link(source, feedback);
  showFeedbackOnly(*feedback);
  feedback->settings->source->setValue(FeedbackShader::OriginSource);
  feedback->settings->allowAuxillary->setValue(1);
  auto mirror = graph()->makeShader(ShaderTypeMirror);
  auto hsb = graph()->makeShader(ShaderTypeHSB);
  hsb->settings->findParameter("Saturation")->setValue(0);
  link(feedback, mirror, auxOutputSlot, 0);
  link(mirror, hsb);
  // One frame more than the ring holds, so the delayed entry is a drawn pattern and not a blank.
  renderFrames(31);
  // The pattern's red quadrant comes back mirrored and grey from the chain's end.
  Rgba out = readPixel(*feedback->canvas, 5, 5);
  EXPECT_EQ(out[0], out[1]);
  EXPECT_EQ(out[1], out[2]);
  EXPECT_GT(out[0], 100);
  // The effect shows the very pixel at the chain's end: the delayed frame went through mirror and
  // HSB before it was mixed.
  EXPECT_EQ(readPixel(*hsb->canvas, 5, 5), out);

  // A chain that leads back into the node (made around the graph's loop check) still ends,
  // and "Final Node" takes the ring of the chain's end.
  auto back = std::make_shared<Connection>(hsb, feedback, ConnectionTypeShader, 0, 2);
  // Entered at both ends by hand, because makeConnection refuses loops. Input 2 is free, so the
  // source's link at input 0 stays.
  hsb->outputs[0].push_back(back);
  feedback->inputs[2] = back;
  feedback->settings->source->setValue(FeedbackShader::FinalNode);
  renderFrames(2);
  EXPECT_EQ(feedback->feedbackSource, hsb->feedbackDestination);
  // The graph's own list of connections does not hold this link, so it is cut here; otherwise the
  // nodes in the loop would keep each other alive.
  hsb->removeConnection(back);
}

TEST_F(FeedbackEffect, OriginalWithAnAuxiliaryChainCompoundsAndTheSwitchRemovesTheChain) {
  auto source = addPatternSource();
  auto feedback = makeFeedback();
  link(source, feedback);
  showFeedbackOnly(*feedback);
  feedback->settings->allowAuxillary->setValue(1);
  feedback->settings->source->setValue(FeedbackShader::Original);
  auto hsb = graph()->makeShader(ShaderTypeHSB);
  hsb->settings->findParameter("Brightness")->setValue(0.8f);
  link(feedback, hsb, auxOutputSlot, 0);
  renderFrames(2);
  int first = readPixel(*feedback->canvas, 5, 5)[0];
  renderFrames(40);
  int later = readPixel(*feedback->canvas, 5, 5)[0];
  // Without a chain the snapshot would stay as it was. Here the darkened result goes back into the
  // ring and is darkened again, and the margin of 30 is far more than rounding could explain.
  EXPECT_LT(later, first - 30) << "each pass darkens the ring again";

  MainApp app{nullptr};
  GuiDriver gui(ImVec2(900, 900));
  auto draw = [&] { feedback->drawSettings(); };
  // The widget's id is its label plus the parameter's id after the two hash signs, which ImGui
  // does not show. The click has to go through drawSettings, where the panel reacts to the switch.
  gui.click(gui.locate(gui.idOf("Allow Auxillary##" + feedback->settings->allowAuxillary->paramId), draw), draw);
  EXPECT_FALSE(feedback->settings->allowAuxillary->boolValue);
  // Switching off also removes the links at the auxiliary output, so no chain is left hanging on
  // an output the node no longer offers.
  EXPECT_FALSE(feedback->hasOutputAtSlot(auxOutputSlot));
}

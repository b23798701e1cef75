#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "shaders/effects/SwitcherShader.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <optional>
#include <vector>

namespace {
} // namespace

// Three pattern sources on slots 0 to 2 of a Switcher that runs on a clock of the test's own.
class Switcher : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    switcher = std::dynamic_pointer_cast<SwitcherShader>(graph()->makeShader(ShaderTypeSwitcher));
    switcher->clock = [this] { return now; };
    switcher->beatPulse = [this] { return pulse; };
    switcher->lastSwitchTime = 0;
    for (int slot = 0; slot < 3; slot++) {
      sources.push_back(addPatternSource("source" + std::to_string(slot)));
      link(sources.back(), switcher, 0, slot);
    }
  }

  // Shades at a time and answers the shown index with every source's flag.
  std::pair<int, std::vector<bool>> at(double time) {
    now = time;
    shadeOnce(*switcher, patternFrame());
    std::vector<bool> active;
    for (auto &source : sources) active.push_back(source->active);
    return {switcher->settings->output->intValue, active};
  }

  std::shared_ptr<SwitcherShader> switcher;
  std::vector<std::shared_ptr<PatternSource>> sources;
  double now = 0;
  std::optional<float> pulse;
};

TEST_F(Switcher, TimedModeCrossFadesThenShows) {
  struct Step {
    double time;
    int output;
    std::vector<bool> active;
    bool transitioning;
  };
  // "Length" 4, "Transition Duration" 1.
  const std::vector<Step> steps = {
      {0.0, 0, {true, false, false}, false}, {3.9, 0, {true, false, false}, false},
      {4.0, 1, {true, true, false}, true},   {4.5, 1, {true, true, false}, true},
      {5.0, 1, {false, true, false}, false}, {8.9, 1, {false, true, false}, false},
      {9.0, 2, {false, true, true}, true},   {10.0, 2, {false, false, true}, false},
      {14.0, 0, {true, false, true}, true},
  };
  for (const Step &step : steps) {
    auto [output, active] = at(step.time);
    EXPECT_EQ(output, step.output) << step.time;
    EXPECT_EQ(active, step.active) << step.time;
    EXPECT_EQ(switcher->transitioning, step.transitioning) << step.time;
  }
  at(14.25);
  EXPECT_FLOAT_EQ(switcher->transitionProgress, 0.25f);
  EXPECT_EQ(switcher->inputCount(), 4);
}

TEST_F(Switcher, TheCrossFadeStartsFromTheOutgoingInputsFrameOfTheMoment) {
  at(3.9);
  at(4.0);
  ASSERT_TRUE(switcher->transitioning);
  // A source may hand over another buffer as its frame from one frame to the next.
  sources[0]->fbo = flatFrame(Green);
  at(4.0);
  EXPECT_TRUE(near(readPixel(*switcher->canvas, 5, 5), Green));
}

TEST_F(Switcher, ShortTransitionsCutAndPausingStopsTimedSwitches) {
  switcher->settings->transitionDuration->setValue(0.005f);
  EXPECT_EQ(at(4.0).first, 1);
  EXPECT_FALSE(switcher->transitioning);
  EXPECT_EQ(switcher->lastSwitchTime, 4.0);
  EXPECT_EQ(at(7.9).first, 1);
  EXPECT_EQ(at(8.0).first, 2);
  switcher->playing = false;
  EXPECT_EQ(at(20.0).first, 2);
  // An index past the inputs comes back into range.
  switcher->settings->output->intValue = 7;
  EXPECT_EQ(at(20.0).first, 1);
}

TEST_F(Switcher, BeatModeCountsRisingPulses) {
  switcher->settings->beatMode->setValue(1);
  switcher->settings->beatsPerSwitch->setValue(2);
  // Rises at the 1st, 4th, 6th and 8th value: the 2nd and the 4th beat switch, with a cut.
  const std::vector<float> pulses = {1.0f, 0.5f, 0.2f, 1.0f, 0.4f, 1.0f, 0.3f, 1.0f};
  const std::vector<int> outputs = {0, 0, 0, 1, 1, 1, 1, 2};
  for (size_t i = 0; i < pulses.size(); i++) {
    pulse = pulses[i];
    auto [output, active] = at(100.0 + double(i));
    EXPECT_EQ(output, outputs[i]) << i;
    EXPECT_FALSE(switcher->transitioning);
    EXPECT_EQ(active[size_t(output)], true);
    EXPECT_EQ(std::count(active.begin(), active.end(), true), 1);
  }
  // Without a selected audio source nothing switches.
  pulse.reset();
  switcher->lastBeatPulse = 0;
  EXPECT_EQ(at(200).first, 2);
  // Beats never restart the timer: back in timed mode it switches at once.
  switcher->settings->beatMode->setValue(0);
  at(201);
  EXPECT_TRUE(switcher->transitioning);
}

TEST_F(Switcher, GivesBackTheSourcesItPaused) {
  at(0);
  ASSERT_FALSE(sources[1]->active);
  ASSERT_FALSE(sources[2]->active);
  // A disconnected input's source plays again.
  graph()->removeConnection(sources[2]->outputs.at(0).front()->id);
  EXPECT_TRUE(sources[2]->active);
  EXPECT_FALSE(sources[1]->active);
  // So does every source when the Switcher is removed.
  graph()->removeShader(switcher);
  for (auto &source : sources) EXPECT_TRUE(source->active);
}

TEST_F(Switcher, NodesAfterItRenderWhileInputZeroIsHidden) {
  auto after = graph()->makeShader(ShaderTypeHSB);
  link(switcher, after);
  // Input 1 shown: the source of input 0, which leads the Switcher's own chain, is paused.
  switcher->settings->output->intValue = 1;
  now = 0;
  renderFrame();
  renderFrame();
  ASSERT_FALSE(sources[0]->active);
  EXPECT_TRUE(switcher->sourceInactive);
  EXPECT_FALSE(after->sourceInactive);
  EXPECT_TRUE(near(readPixel(*after->canvas, 5, 5), Red));
  EXPECT_TRUE(near(readPixel(*switcher->canvas, 60, 28), White));
}

TEST_F(Switcher, PickingAnInputCutsToItAndRestartsTheTimer) {
  at(4.5);
  ASSERT_TRUE(switcher->transitioning);
  GuiDriver gui;
  auto draw = [&] { switcher->drawSettings(); };
  gui.frames(2, draw);
  now = 4.6;
  // The selectable of input 2: its name in the table's third column.
  int column = 2;
  ImGuiID cell = ImHashData(&column, sizeof(column), gui.idOf("split1"));
  gui.click(gui.locate(ImHashStr(switcher->inputNodes[2]->name().c_str(), 0, cell), draw), draw);
  EXPECT_EQ(switcher->settings->output->intValue, 2);
  EXPECT_FALSE(switcher->transitioning);
  EXPECT_EQ(switcher->lastSwitchTime, 4.6);
  EXPECT_EQ(at(8.5).first, 2);
  EXPECT_EQ(at(8.6).first, 0);
}

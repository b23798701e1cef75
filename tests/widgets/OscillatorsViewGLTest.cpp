#include "core/ImageService.h"
#include "core/LayoutStateService.h"
#include "implot/implot.h"
#include "params/OscillationService.h"
#include "params/Parameter.h"
#include "params/ValueOscillator.h"
#include "params/WaveformOscillator.h"
#include "support/GLTestContext.h"
#include "support/GuiDriver.h"
#include "support/GuiPicture.h"
#include "widgets/OscillatorsView.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <set>

// The "Oscillators" panel with three running waveform oscillators, driven through its icon buttons.
class OscillatorsViewGL : public GLTest {
protected:
  void SetUp() override {
    GLTest::SetUp();
    if (ImageService::getService()->images.empty()) ImageService::getService()->setup();
    plots = ImPlot::CreateContext();
    for (const char *id : {"osc-a", "osc-b", "osc-c"}) {
      auto parameter = std::make_shared<Parameter>(std::string("Level ") + id, 0.5f, 0.0f, 1.0f);
      parameter->paramId = id;
      parameter->settingsName = "Effect";
      auto oscillator = std::make_shared<WaveformOscillator>(parameter);
      setRunning(oscillator, true);
      service->addOscillator(oscillator);
      oscillators.push_back(oscillator);
    }
  }
  void TearDown() override {
    ImPlot::DestroyContext(plots);
    GLTest::TearDown();
  }

  static void setRunning(const std::shared_ptr<Oscillator> &oscillator, bool running) {
    oscillator->enabled->value = running ? 1.0f : 0.0f;
    oscillator->enabled->intValue = running;
    oscillator->enabled->boolValue = running;
  }
  // The oscillator's block if the panel drew it last frame (the block itself, not a child in it).
  static ImGuiWindow *shownBlock(const std::shared_ptr<WaveformOscillator> &oscillator) {
    for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows) {
      std::string name = window->Name;
      size_t at = name.find("/##oscillator" + oscillator->id + "_");
      if (window->Active && at != std::string::npos && name.find('/', at + 1) == std::string::npos) return window;
    }
    return nullptr;
  }
  // The ids of the oscillators whose block the panel drew last frame.
  std::set<std::string> shownBlocks() {
    std::set<std::string> shown;
    for (auto &oscillator : oscillators)
      if (shownBlock(oscillator)) shown.insert(oscillator->id);
    return shown;
  }
  // Clicks the button showing this icon in the block of this oscillator.
  void press(const std::shared_ptr<WaveformOscillator> &oscillator, const std::string &icon) {
    gui.frame(draw);
    ImRect rect = iconRect(icon, "/##child" + oscillator->id + "_");
    ASSERT_LT(rect.Min.x, rect.Max.x) << icon << " is not shown for " << oscillator->id;
    gui.click(rect.GetCenter(), draw);
  }

  OscillationService *service = OscillationService::getService();
  LayoutStateService *layout = LayoutStateService::getService();
  ImPlotContext *plots = nullptr;
  std::vector<std::shared_ptr<WaveformOscillator>> oscillators;
  OscillatorsView view;
  GuiDriver gui{ImVec2(700, 1400)};
  GuiDriver::Draw draw = [this] { view.draw(); };
};

TEST_F(OscillatorsViewGL, TheSettingsButtonFocusesOneOscillatorAndPausingItShowsTheOthers) {
  gui.frame(draw);
  EXPECT_EQ(shownBlocks(), (std::set<std::string>{"osc-a", "osc-b", "osc-c"}));
  // Blocks follow the set's order: the first one is in view.
  std::shared_ptr<WaveformOscillator> focused;
  for (auto &oscillator : oscillators)
    if (!focused && iconRect("settings.png", "/##child" + oscillator->id + "_").GetWidth() > 0) focused = oscillator;
  ASSERT_TRUE(focused);

  press(focused, "settings.png");
  EXPECT_EQ(layout->focusedOscillatorId, focused->id);
  gui.frame(draw);
  EXPECT_EQ(shownBlocks(), (std::set<std::string>{focused->id}));
  press(focused, "settings.png");
  EXPECT_TRUE(layout->focusedOscillatorId.empty());
  gui.frame(draw);
  EXPECT_EQ(shownBlocks().size(), 3u);

  press(focused, "settings.png");
  press(focused, "pause.png");
  EXPECT_FALSE(focused->enabled->boolValue);
  EXPECT_EQ(focused->enabled->value, 0.0f);
  gui.frames(2, draw);
  EXPECT_TRUE(layout->focusedOscillatorId.empty()) << "the paused oscillator is no longer running";
  gui.frame(draw);
  std::set<std::string> others;
  for (auto &oscillator : oscillators)
    if (oscillator != focused) others.insert(oscillator->id);
  EXPECT_EQ(shownBlocks(), others);
}

// Each block is as tall as what it holds, so the panel scrolls to every running oscillator: a
// block that took the room left would fill the panel and leave the next ones a line each, and in
// a short panel a block out of view must keep its height for when it is scrolled to.
TEST_F(OscillatorsViewGL, EveryRunningOscillatorsBlockIsAsTallAsItsContents) {
  GuiDriver::Draw shortPanel = [this] {
    ImGui::BeginChild("short", ImVec2(300, 250));
    view.draw();
    ImGui::EndChild();
  };
  for (auto &[name, panel] : {std::pair{"a tall panel", draw}, std::pair{"a short panel", shortPanel}}) {
    SCOPED_TRACE(name);
    gui.frames(3, panel);
    for (auto &oscillator : oscillators) {
      SCOPED_TRACE(oscillator->id);
      ImGuiWindow *block = shownBlock(oscillator);
      ASSERT_TRUE(block);
      EXPECT_NEAR(block->Size.y, block->ContentSize.y + 2 * block->WindowPadding.y, 2.0f);
      EXPECT_GT(block->ContentSize.y, 100.0f) << "the plot and the settings";
    }
  }
}

TEST_F(OscillatorsViewGL, ResetRestoresTheOutputsAndFrequencyButKeepsTheWaveShape) {
  auto wave = oscillators[0];
  for (auto &control : {wave->minOutputParam, wave->maxOutputParam, wave->frequencyParam}) control->value += 0.3f;
  wave->waveShapeParam->setIntValue(WaveShape_Triangle);
  layout->focusedOscillatorId = wave->id;
  press(wave, "undo.png");
  for (auto &control : {wave->minOutputParam, wave->maxOutputParam, wave->frequencyParam}) {
    EXPECT_FLOAT_EQ(control->value, control->defaultValue) << control->name;
    EXPECT_EQ(control->boolValue, control->defaultValue > 0.0001f) << control->name;
  }
  EXPECT_EQ(wave->waveShapeParam->intValue, WaveShape_Triangle);
  EXPECT_TRUE(wave->enabled->boolValue) << "reset does not pause";
}

TEST_F(OscillatorsViewGL, SettingsReportAChosenWaveShapeAndShowNothingForOtherKinds) {
  auto wave = oscillators[2];
  wave->waveShapeParam->setIntValue(WaveShape_Sine);
  std::vector<bool> changed;
  GuiDriver::Draw settings = [&] { changed.push_back(OscillatorsView::drawSettings(wave)); };
  ImGuiID combo = 0;
  gui.frame([&] {
    ImGui::PushID(wave->waveShapeParam->paramId.c_str());
    combo = ImGui::GetID("");
    ImGui::PopID();
  });
  gui.click(gui.locate(combo, settings), settings);
  changed.clear();
  gui.choose(WaveShape_Square, settings);
  EXPECT_EQ(wave->waveShapeParam->intValue, WaveShape_Square);
  EXPECT_EQ(std::count(changed.begin(), changed.end(), true), 1) << "true in the frame of the choice only";

  auto level = std::make_shared<Parameter>("Level", 0.5f, 0.0f, 1.0f);
  level->paramId = "level";
  auto value = std::make_shared<ValueOscillator>(level);
  bool result = true;
  float before = 0, after = 0;
  gui.frame([&] {
    before = ImGui::GetCursorPosY();
    result = OscillatorsView::drawSettings(value);
    after = ImGui::GetCursorPosY();
  });
  EXPECT_FALSE(result);
  EXPECT_EQ(before, after) << "a value oscillator has no settings rows";
}

// The wave is drawn oldest to newest: no piece of its trace runs from the newest point back to
// the oldest, across the plot, whatever the number of points.
TEST_F(OscillatorsViewGL, TheWaveIsDrawnInTimeOrder) {
  auto wave = oscillators[0];
  const ImVec4 trace(1, 0, 1, 1);
  const ImU32 traceColor = ImGui::ColorConvertFloat4ToU32(trace);
  const float width = 400;
  for (int count : {100, 101}) {
    SCOPED_TRACE(count);
    // A rising ramp, so a line back to its start would cross the plot.
    wave->history.clear();
    for (int i = 0; i < count; ++i) wave->history.push_back(ImVec2(0.1f * float(i), 0.3f + 0.4f * float(i) / float(count)));
    gui.frame([&] {
      ImPlot::PushStyleColor(ImPlotCol_Line, trace);
      OscillatorsView::drawOscillator(wave, wave->parameter, width, 200);
      ImPlot::PopStyleColor();
    });
    const ImDrawList *list = ImGui::FindWindowByName("Test")->DrawList;
    float widest = 0;
    int pieces = 0;
    for (const ImDrawCmd &command : list->CmdBuffer)
      for (unsigned i = command.IdxOffset; i + 2 < command.IdxOffset + command.ElemCount; i += 3) {
        const ImDrawVert *corners[3];
        bool traced = false;
        for (int c = 0; c < 3; ++c) {
          corners[c] = &list->VtxBuffer[command.VtxOffset + list->IdxBuffer[i + c]];
          traced = traced || corners[c]->col == traceColor;
        }
        if (!traced) continue;
        pieces++;
        float low = std::min({corners[0]->pos.x, corners[1]->pos.x, corners[2]->pos.x});
        float high = std::max({corners[0]->pos.x, corners[1]->pos.x, corners[2]->pos.x});
        widest = std::max(widest, high - low);
      }
    EXPECT_GT(pieces, count / 2) << "the trace is drawn";
    // A step between two points is the plot's width over the count.
    EXPECT_LT(widest, width / 10) << "a line crosses the plot";
  }
}

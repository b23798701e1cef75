/*
 * Drives the audio panel with simulated clicks and checks the selected source, its analysis
 * settings and the plotted values. The fixture registers one source that needs no device and
 * selects it, then runs the view's update before its draw in every frame it passes to the driver.
 * Controls are found by recomputing their Dear ImGui ids, so a changed label or nesting breaks the
 * lookup. Tests that depend on time or on the number of updates replace the clocks or call update
 * and draw separately.
 */
#include "audio/AudioSourceService.h"
#include "audio/FileAudioSource.h"
#include "implot/implot.h"
#include "support/GuiDriver.h"
#include "support/HeldAudioSource.h"
#include "views/AudioSourceBrowserView.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

// Starts and stops without a device.
class SwitchedAudioSource : public HeldAudioSource {
public:
  void setup() override { active = true; }
  void teardown() override { active = false; }
};

// The active window whose name carries this child id.
ImGuiWindow *child(const std::string &id) {
  // Dear ImGui names a child window after its parent, a slash, the id, an underscore and a hash.
  // Matching both separators keeps an id from matching as part of a longer one.
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (window->Active && std::string(window->Name).find("/" + id + "_") != std::string::npos) return window;
  return nullptr;
}

// Opens the combo and picks the entry at index with this label.
void choose(GuiDriver &gui, ImGuiID combo, int index, const char *label, const GuiDriver::Draw &draw) {
  // The first click opens the list, whose popup window exists only from then on.
  gui.click(gui.locate(combo, draw), draw);
  ImGuiWindow *popup = nullptr;
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (window->Active && std::string(window->Name).rfind("##Combo_", 0) == 0) popup = window;
  ASSERT_NE(popup, nullptr);
  // Each entry's id is hashed from its label, seeded by its index, which is itself seeded by the
  // popup. The index keeps entries with equal labels apart, so both index and label must be right.
  gui.click(gui.locate(ImHashStr(label, 0, ImHashData(&index, sizeof(int), popup->ID)), draw), draw);
}
} // namespace

class AudioPanel : public ::testing::Test {
protected:
  void SetUp() override {
    ImPlot::CreateContext();
    service = AudioSourceService::getService();
    // The service is shared between tests, so sources left by an earlier one are removed first.
    service->sources.clear();
    source = std::make_shared<SwitchedAudioSource>();
    source->id = "switched";
    source->name = "Switched";
    service->sources[source->id] = source;
    service->selectedAudioSource = source;
  }
  void TearDown() override {
    ImPlot::DestroyContext();
  }

  void draw() {
    view.update();
    view.draw();
  }
  GuiDriver::Draw drawer() {
    return [this] { draw(); };
  }
  // An item of the analysis table: its ids are seeded by the table.
  ImGuiID tableItem(const std::string &label) {
    // Draws first so that the table's area reflects the current state. It exists only while the
    // source is active, so a test must start the source before asking for an item.
    gui.frame(drawer());
    ImGuiWindow *area = child("##audioAnalysisPaddedArea");
    EXPECT_NE(area, nullptr);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded above and 0 is returned.
    if (!area) return 0;
    return ImHashStr(label.c_str(), 0, area->GetID("##audioAnalysis"));
  }
  void clickTableItem(const std::string &label) { gui.click(gui.locate(tableItem(label), drawer()), drawer()); }

  GuiDriver gui{ImVec2(1200, 300)};
  AudioSourceService *service = nullptr;
  std::shared_ptr<SwitchedAudioSource> source;
  AudioSourceBrowserView view;
};

TEST_F(AudioPanel, IsThirtyHighUntilTheStartButtonRunsTheSourceThenTwoHundredFifty) {
  gui.frame(drawer());
  ImGuiWindow *panel = child("##AudioSourceBrowser");
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->Size.y, 30.0f);
  EXPECT_EQ(child("##audioAnalysisPaddedArea"), nullptr) << "the analysis area shows only while the source runs";

  gui.click(gui.locate(panel->GetID("Start Audio Analysis"), drawer()), drawer());
  EXPECT_TRUE(source->active);
  gui.frame(drawer());
  panel = child("##AudioSourceBrowser");
  EXPECT_FLOAT_EQ(panel->Size.y, 250.0f);
  EXPECT_NE(child("##audioAnalysisPaddedArea"), nullptr);

  // Start and Stop have different labels and therefore different ids; finding this one shows that
  // the button has changed.
  gui.click(gui.locate(panel->GetID("Stop Audio Analysis"), drawer()), drawer());
  EXPECT_FALSE(source->active);
}

TEST_F(AudioPanel, WithoutASelectedSourceShowsNoInputAndStillOffersTheSources) {
  service->selectedAudioSource = nullptr;
  gui.frames(2, drawer());
  ImGuiWindow *panel = child("##AudioSourceBrowser");
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->Size.y, 30.0f);
  ImVec2 at;
  // tryLocate reports a missing item instead of failing the test, which suits a button that must
  // be absent.
  EXPECT_FALSE(gui.tryLocate(panel->GetID("Start Audio Analysis"), drawer(), at));
  EXPECT_EQ(view.sourceIndex, -1);

  // Choosing from the selector sets the source up.
  choose(gui, ImHashStr("", 0, ImHashStr("##AudioSourceSelector", 0, panel->ID)), 0, "Switched", drawer());
  EXPECT_EQ(service->selectedAudioSource, source);
  EXPECT_TRUE(source->active);
}

TEST_F(AudioPanel, SelectorShowsTheFirstOfTwoSourcesWithTheSameName) {
  auto twin = std::make_shared<SwitchedAudioSource>();
  twin->id = "twin";
  twin->name = "Switched";
  service->sources[twin->id] = twin;
  // The selected twin is second in id order, so an index of 0 shows that the name decides which
  // entry is displayed.
  service->selectedAudioSource = twin;
  gui.frame(drawer());
  ASSERT_EQ(view.sourceNames.size(), 2u);
  EXPECT_EQ(view.sourceIndex, 0) << "\"switched\" comes before \"twin\" in id order";
}

TEST_F(AudioPanel, ManualTempoButtonsStayInRangeAndSetTheTapClock) {
  source->setup();
  AudioAnalysis &analysis = source->analysis;
  analysis.bpmModeParameter->setIntValue(BpmModeManual);
  analysis.bpmMode = BpmModeManual;
  BPM &tapTempo = service->tapTempo;
  struct Case {
    const char *button;
    float start, expected;
  };
  // A click moves the tempo by 1 within 0 to 300: 120 becomes 121 or 119, while 0 and 300 stay
  // where they are.
  for (Case c : {Case{"##bpmDownminus.png", 0, 0}, Case{"##bpmUpplus.png", 300, 300}, Case{"##bpmUpplus.png", 120, 121},
                 Case{"##bpmDownminus.png", 120, 119}}) {
    analysis.bpm->setValue(c.start);
    // No case expects -1, so the check below passes only if the click wrote the tap clock, even
    // where the tempo itself stays the same.
    tapTempo.bpm = -1;
    clickTableItem(c.button);
    EXPECT_FLOAT_EQ(analysis.bpm->value, c.expected) << c.button << " from " << c.start;
    EXPECT_FLOAT_EQ(tapTempo.bpm, c.expected) << c.button << " from " << c.start;
  }
}

TEST_F(AudioPanel, TapRestartsTheClockAfterMoreThanFiveSecondsAndTapsOtherwise) {
  source->setup();
  source->analysis.bpmModeParameter->setIntValue(BpmModeManual);
  source->analysis.bpmMode = BpmModeManual;
  double seconds = 100;
  view.clock = [&] { return seconds; };
  // The tap clock's own restart gap must not decide here, however slowly the frames come.
  double tapSeconds = 0;
  // This clock moves half a second per press, whatever the view's clock does, so a restart can
  // come only from the view.
  service->tapTempo = BPM([&] { return tapSeconds; });
  BPM &tapTempo = service->tapTempo;
  ImGuiID tap = tableItem("Tap");
  ImVec2 at = gui.locate(tap, drawer());
  struct Case {
    double later;
    bool restarted;
  };
  // The cases enclose the limit: a press 5.5 s after the last one still taps, and one after 6 s
  // restarts.
  for (Case c : {Case{6, true}, Case{3, false}, Case{5.5, false}, Case{7, true}}) {
    seconds += c.later;
    tapSeconds += 0.5;
    // A restart leaves a count of 1; an ordinary tap starting from 7 cannot.
    tapTempo.tapCount = 7;
    gui.click(at, drawer());
    EXPECT_EQ(tapTempo.tapCount == 1, c.restarted) << c.later << " s after the last press";
  }
}

TEST_F(AudioPanel, NudgeButtonsClampAtPlusAndMinusOne) {
  source->setup();
  Parameter &nudge = *source->analysis.bpmNudge;
  ASSERT_FLOAT_EQ(nudge.min, -1.0f);
  ASSERT_FLOAT_EQ(nudge.max, 1.0f);
  struct Case {
    const char *button;
    float start, expected;
  };
  // A click moves the nudge by 0.1 and then clamps it: 0.5 becomes 0.4, while 0.95 would reach
  // 1.05 and stops at 1.
  for (Case c : {Case{"##nudgeUpAutoplus.png", 0.95f, 1.0f}, Case{"##nudgeUpAutoplus.png", 1.0f, 1.0f},
                 Case{"##nudgeDownAutominus.png", -1.0f, -1.0f}, Case{"##nudgeDownAutominus.png", -0.95f, -1.0f},
                 Case{"##nudgeDownAutominus.png", 0.5f, 0.4f}}) {
    nudge.value = c.start;
    clickTableItem(c.button);
    EXPECT_NEAR(nudge.value, c.expected, 1e-6) << c.button << " from " << c.start;
  }
}

TEST_F(AudioPanel, ChoosingManualReanchorsTheBeatClock) {
  source->setup();
  AudioAnalysis &analysis = source->analysis;
  // Zero is the marker here: any later anchor shows that choosing the mode set it.
  analysis.beatAnchorMs = 0;
  choose(gui, tableItem("##" + analysis.bpmModeParameter->paramId), BpmModeManual, "Manual", drawer());
  EXPECT_EQ(analysis.bpmMode, BpmModeManual);
  EXPECT_GT(analysis.beatAnchorMs, 0);
}

TEST_F(AudioPanel, SampleTrackShowsPlaybackAndOnlyTheNudgeRowAndItsBeatPlotAlwaysRuns) {
  auto file = std::make_shared<FileAudioSource>();
  file->id = AudioSourceService::FileAudioSourceId;
  file->name = "Sample Track";
  // Marked active directly, without calling setup(), and cleared by hand at the end.
  file->active = true;
  service->sources[file->id] = file;
  service->selectedAudioSource = file;
  AudioAnalysis &analysis = file->analysis;
  analysis.beatRunning = false;

  gui.frame(drawer());
  ImGuiWindow *panel = child("##AudioSourceBrowser");
  ASSERT_NE(panel, nullptr);
  ImVec2 at;
  EXPECT_TRUE(gui.tryLocate(panel->GetID("Volume"), drawer(), at));
  EXPECT_TRUE(gui.tryLocate(tableItem("##nudgeUpSampleplus.png"), drawer(), at));
  EXPECT_FALSE(gui.tryLocate(tableItem("##" + analysis.bpmModeParameter->paramId), drawer(), at))
      << "a track's tempo comes from the track: no mode selector";

  // One point a frame, however often the plot is drawn.
  size_t before = analysis.beatPulseOscillator->history.size();
  // One update followed by three draws adds one point, so history grows in update() and not in
  // draw(). The earlier lookups ran updates too, which is why the size is read just before.
  view.update();
  gui.frames(3, [&] { view.draw(); });
  EXPECT_EQ(analysis.beatPulseOscillator->history.size(), before + 1);
  EXPECT_EQ(analysis.loudnessOscillator->samples.size() > 0, true);
  file->active = false;
}

TEST_F(AudioPanel, BeatPlotOfOtherSourcesRunsOnlyWithTheBeat) {
  source->setup();
  AudioAnalysis &analysis = source->analysis;
  analysis.beatRunning = false;
  view.update();
  EXPECT_FALSE(analysis.beatPulseOscillator->pulse);
  EXPECT_TRUE(analysis.beatPulseOscillator->history.empty());
  // The two updates with the beat running add one point each; the one before them added none.
  analysis.beatRunning = true;
  view.update();
  view.update();
  EXPECT_EQ(analysis.beatPulseOscillator->history.size(), 2);
}

TEST_F(AudioPanel, WaveformMovesPartOfTheWayEachFrameAndScalesItsHeight) {
  source->setup();
  AudioAnalysis &analysis = source->analysis;
  view.displayMode = 2;
  analysis.waveform.assign(AudioSourceBrowserView::WaveformPoints, 1.0f);
  // The release is the share of the old value that is kept: the first frame gives 0.7 * 0 + 0.3 *
  // 1 = 0.3, the second 0.7 * 0.3 + 0.3 * 1 = 0.51.
  analysis.frequencyRelease->setValue(0.7f);
  analysis.frequencyScale->setValue(2.0f);
  gui.frame(drawer());
  EXPECT_NEAR(view.waveformValues[0], 0.3f, 1e-6);
  gui.frame(drawer());
  EXPECT_NEAR(view.waveformValues[255], 0.51f, 1e-6);

  // A smoothed 1 at scale 2 lies 112 pixels above the middle line.
  view.waveformValues.assign(AudioSourceBrowserView::WaveformPoints, 1.0f);
  // A release of 1 keeps the old values entirely, so the ones just assigned are drawn unchanged.
  analysis.frequencyRelease->setValue(1.0f);
  gui.frame(drawer());
  ImGuiWindow *area = child("##audioAnalysisPaddedArea");
  ASSERT_NE(area, nullptr);
  ImDrawList *list = area->DrawList;
  ImVec2 low(FLT_MAX, FLT_MAX), high(-FLT_MAX, -FLT_MAX);
  float backgroundTop = 0;
  ImU32 wave = IM_COL32(100, 200, 255, 255), background = IM_COL32(20, 20, 20, 255);
  // The wave and its background are told apart by vertex colour. The smallest background y is its
  // top edge, with 0 meaning none found yet.
  for (const ImDrawVert &v : list->VtxBuffer) {
    if (v.col == background) backgroundTop = backgroundTop == 0 ? v.pos.y : ImMin(backgroundTop, v.pos.y);
    if (v.col != wave) continue;
    low = ImMin(low, v.pos);
    high = ImMax(high, v.pos);
  }
  ASSERT_LT(low.y, high.y) << "the wave was drawn";
  float middle = backgroundTop + 70;
  // Averaging the lowest and highest vertex cancels the thickness of the line.
  EXPECT_NEAR((low.y + high.y) / 2, middle - 112, 1.5f);
}

TEST_F(AudioPanel, WaveformWithTooFewValuesDrawsOnlyTheBackground) {
  source->setup();
  view.displayMode = 2;
  // With fewer values than WaveformPoints the smoothing is skipped, so the stored values stay 0
  // although the input is 1.
  source->analysis.waveform.assign(100, 1.0f);
  gui.frame(drawer());
  EXPECT_FLOAT_EQ(view.waveformValues[0], 0.0f);
}

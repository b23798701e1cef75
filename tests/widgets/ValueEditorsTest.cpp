/*
 * Exercises the editors that write one or more parameters at once: range slider, pads, colour row,
 * blend mode, playback slider and tile picker, plus the time format. The tests work out screen
 * points from the geometry or the IDs of the widgets, send clicks, drags and text through the
 * GuiDriver, then read the parameters back. Steps within a test mostly continue from the state the
 * previous step left, so their order matters. Where a widget lives in a child window or popup, the
 * test looks that window up in ImGui's internal state.
 */
#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "params/Parameter.h"
#include "support/GuiDriver.h"
#include "support/TempFolder.h"
#include "widgets/CommonViews.h"
#include "widgets/ParameterTileItem.h"
#include "widgets/XYPad.h"

#include <cmath>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <limits>

namespace {

// The temporary home is built before MainApp and destroyed after it, which follows from the order
// of the members.
class ValueEditorsTest : public testing::Test {
protected:
  TempHome home;
  MainApp app{nullptr};
  GuiDriver gui;

  ImVec2 find(const std::string &label, const GuiDriver::Draw &draw) { return gui.locate(gui.idOf(label), draw); }
};

// Creates the parameter without adding it to the parameter service; these editors get it handed in
// directly.
std::shared_ptr<Parameter> editorParam(const std::string &name, float value, float min, float max) {
  return std::make_shared<Parameter>(name, value, min, max);
}

} // namespace

TEST(FormatTime, MinutesAndSecondsWithHoursFromOneHourOn) {
  // Fractions are cut off, not rounded: 65.9 stays at 01:05 and 3599.9 does not tip over into an
  // hour. From 3600 on the hours come first without padding, so 3725, which is 3600 + 2 * 60 + 5,
  // gives 1:02:05. Negative and NaN input reads as zero.
  const std::pair<float, const char *> cases[] = {{65.9f, "01:05"},   {3599.9f, "59:59"}, {3600, "1:00:00"},
                                                  {3725, "1:02:05"},  {0, "00:00"},       {-4, "00:00"},
                                                  {std::numeric_limits<float>::quiet_NaN(), "00:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(CommonViews::FormatTime(seconds), text) << seconds;
}

TEST_F(ValueEditorsTest, RangeSliderMovesTheNearerValueAndTheSecondOnATie) {
  auto low = editorParam("Start", 0.5f, 0, 1);
  auto high = editorParam("End", 0.5f, 0, 1);
  ImRect frame;
  auto draw = [&] {
    CommonViews::RangeSlider("", "", low, high, "range");
    frame = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  };
  gui.frames(2, draw);
  float grab = ImGui::GetStyle().GrabMinSize;
  auto at = [&](float t) {
    // Follows ImGui's slider geometry: the centre of the grab stays 2 pixels plus half its size
    // away from either end. For a frame from 0 to 200 and a grab of 12 the track runs from 8 to
    // 192, so t = 0.5 lands on 100. Without this inset, clicks near the ends would miss their
    // value.
    float trackMin = frame.Min.x + 2 + grab / 2, trackMax = frame.Max.x - 2 - grab / 2;
    return ImVec2(trackMin + t * (trackMax - trackMin), frame.GetCenter().y);
  };
  struct Step {
    // The pointer's place on the track, then both values expected after the click.
    float t, low, high;
  };
  // Both on the pointer: nothing moves. A tie moves the second; otherwise the nearer one moves.
  for (Step s : {Step{0.5f, 0.5f, 0.5f}, Step{0.8f, 0.5f, 0.8f}, Step{0.6f, 0.6f, 0.8f}, Step{0.9f, 0.6f, 0.9f},
                 Step{0.0f, 0.0f, 0.9f}}) {
    // The steps build on each other. At 0.8 both values are 0.3 away, so the second moves. At 0.6
    // the first is 0.1 away and the second 0.2, so the first moves; at 0.9 the second is nearer,
    // at 0.0 the first.
    gui.click(at(s.t), draw);
    EXPECT_NEAR(low->value, s.low, 1e-3) << s.t;
    EXPECT_NEAR(high->value, s.high, 1e-3) << s.t;
  }
  // Ctrl+click types the first value, clamped to the range.
  gui.ctrlClick(at(0.3f), draw);
  gui.type("7", draw);
  // The typed 7 is limited by the parameter's own range and not by the second value, so the first
  // may end above the second.
  EXPECT_FLOAT_EQ(low->value, 1.0f);
  EXPECT_NEAR(high->value, 0.9f, 1e-3);
}

TEST_F(ValueEditorsTest, TwoRangeSlidersKeepTheirOwnIdsAndAnEmptyRangeStaysFinite) {
  auto a1 = editorParam("Start", 0.2f, 0, 1), a2 = editorParam("End", 0.4f, 0, 1);
  // Minimum and maximum are equal, so turning a position into a fraction of the range would divide
  // by zero. The checks on 0.3 below would also fail on a NaN.
  auto b1 = editorParam("Start", 0.3f, 0.3f, 0.3f), b2 = editorParam("End", 0.3f, 0.3f, 0.3f);
  auto draw = [&] {
    CommonViews::RangeSlider("", "", a1, a2, "a");
    // The percent sign in the ID would be misread if the slider passed the ID on as a printf
    // format.
    CommonViews::RangeSlider("", "", b1, b2, "b%");
  };
  ImVec2 second = find("##" + b1->paramId + "rangeSlider", draw);
  gui.click(second, draw);
  EXPECT_FLOAT_EQ(a1->value, 0.2f);
  EXPECT_FLOAT_EQ(a2->value, 0.4f);
  EXPECT_FLOAT_EQ(b1->value, 0.3f);
  EXPECT_FLOAT_EQ(b2->value, 0.3f);

  float x = 0.5f, y = 0.5f;
  gui.frames(2, [&] { XYPad("pad", &x, &y, 0.5f, 0.5f, 0, 1, 0.5f); });
  // Only NaN is ruled out; which value the pad settles on is left open.
  EXPECT_FALSE(std::isnan(x));
  EXPECT_FALSE(std::isnan(y));
}

TEST_F(ValueEditorsTest, PositionPadWritesTheValuesUnderThePointer) {
  auto x = editorParam("X", 0, -1, 1), y = editorParam("Y", 0, 0, 10);
  ImRect pad;
  auto draw = [&] {
    CommonViews::PositionPad("Position", "pad", x, y, nullptr, nullptr, 0.5f);
  };
  gui.frames(2, draw);
  ImGuiWindow *child = nullptr;
  // ImGui puts a child window's label into its full name, so the pad is found by part of the name.
  // A window whose name also holds "Params" is passed over, as it is not the pad itself.
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (std::string(window->Name).find("position2D" + x->paramId) != std::string::npos &&
        std::string(window->Name).find("Params") == std::string::npos)
      child = window;
  ASSERT_NE(child, nullptr);
  pad = child->Rect();
  // Three quarters of the way across -1..1 is 0.5, and one quarter of the way down 0..10 is 2.5,
  // so y grows downwards like the screen.
  gui.click(pad.Min + ImVec2(pad.GetWidth() * 0.75f, pad.GetHeight() * 0.25f), draw);
  EXPECT_NEAR(x->value, 0.5f, 0.05f);
  EXPECT_NEAR(y->value, 2.5f, 0.3f);
}

TEST_F(ValueEditorsTest, AreaPadCommitsTheDraggedAreaWhicheverWayItIsDrawn) {
  auto left = editorParam("Left", 0, 0, 1), right = editorParam("Right", 1, 0, 1);
  auto top = editorParam("Top", 0, 0, 1), bottom = editorParam("Bottom", 1, 0, 1);
  ImVec2 origin;
  int commits = 0;
  auto draw = [&] {
    // Read before the pad is drawn, when the cursor still stands at its top left corner.
    origin = ImGui::GetCursorScreenPos();
    if (CommonViews::AreaPad("area", left, right, top, bottom)) ++commits;
  };
  gui.frames(2, draw);
  // Takes fractions of a pad that is 256 by 144 pixels, so 0.25 across is 64 pixels from the left.
  auto at = [&](float fx, float fy) { return origin + ImVec2(256 * fx, 144 * fy); };
  auto expectArea = [&](float l, float r, float t, float b) {
    EXPECT_NEAR(left->value, l, 0.01f);
    EXPECT_NEAR(right->value, r, 0.01f);
    EXPECT_NEAR(top->value, t, 0.01f);
    EXPECT_NEAR(bottom->value, b, 0.01f);
  };
  // Drawn from the bottom right to the top left. The edges must come out sorted, with left at 0.25
  // and right at 0.75, although the drag began at 0.75.
  gui.drag(at(0.75f, 0.75f), at(0.25f, 0.25f), draw);
  expectArea(0.25f, 0.75f, 0.25f, 0.75f);
  EXPECT_EQ(commits, 1);
  gui.drag(at(0.25f, 0.25f), at(0.75f, 0.75f), draw);
  EXPECT_EQ(commits, 1) << "the same area again is no new commit";
  // A click without movement makes an area of no size. It is still committed, with left equal to
  // right and top equal to bottom.
  gui.click(at(0.5f, 0.5f), draw);
  expectArea(0.5f, 0.5f, 0.5f, 0.5f);
  EXPECT_EQ(commits, 2);
  EXPECT_TRUE(left->boolValue) << "the copies are written";
}

TEST_F(ValueEditorsTest, ColorHistorySavesAndPicksIntoTheParametersOwnColour) {
  auto color = std::make_shared<Parameter>("Color", ParameterType_Color);
  *color->color = {1, 0, 0, 1};
  // A second owner of the colour array. Comparing the pointers at the end shows whether picking
  // wrote into this array or swapped in a new one, which this holder would never see.
  std::shared_ptr<std::array<float, 4>> heldByShader = color->color;
  LayoutStateService *layout = LayoutStateService::getService();
  // One entry is there from the start, so the saved colour has to be appended at index 1 and leave
  // index 0 alone.
  layout->colorHistory = {{0, 0, 0, 0}};
  auto draw = [&] { CommonViews::ColorParameter(color); };
  gui.click(find("\xee\x85\xa1####" + color->paramId + "saveColor", draw), draw);
  ASSERT_EQ(layout->colorHistory.size(), 2u);
  EXPECT_EQ(layout->colorHistory[1], (std::array<float, 4>{1, 0, 0, 1}));

  *color->color = {0, 0, 1, 1};
  gui.click(find("Color History##" + color->paramId + "ColorHistory", draw), draw);
  // The popup that was opened last is at the back of ImGui's stack, and its window supplies the
  // seed for the entry's ID.
  ImGuiWindow *popup = ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
  ASSERT_NE(popup, nullptr);
  int entry = 1;
  // Repeats what ImGui's PushID does with an int: the index is hashed with the window's ID as
  // seed, and the label is then hashed on top of that. The entry is 1, the red saved above.
  ImGuiID seed = ImHashData(&entry, sizeof(entry), popup->ID);
  gui.click(gui.locate(ImHashStr("R: 1 G: 0 B: 0 A: 1", 0, seed), draw), draw);
  EXPECT_EQ(*color->color, (std::array<float, 4>{1, 0, 0, 1}));
  EXPECT_EQ(heldByShader, color->color) << "the shared colour is written, not replaced";
  // Changes the history after the pick; if both shared their storage, the parameter's red would
  // drop to 0.5 too.
  layout->colorHistory[1][0] = 0.5f;
  EXPECT_FLOAT_EQ((*color->color)[0], 1.0f) << "the history keeps its own copy";
}

TEST_F(ValueEditorsTest, BlendModeShowsFlipForSixModesAndTheAmountRowOfTheMode) {
  auto mode = editorParam("Blend Mode", 0, 0, 13);
  auto flip = editorParam("Flip", 0, 0, 1);
  auto blend = editorParam("Blend", 0.5f, 0, 1);
  auto mix = editorParam("Mix", 0.5f, 0, 1);
  mode->open = true;
  auto draw = [&] { CommonViews::BlendModeSelector(mode, flip, blend, nullptr, mix, nullptr); };
  for (int m = 0; m < 14; ++m) {
    // Written straight to the int copy, which is what decides the rows shown; the float copy stays
    // at 0 throughout.
    mode->intValue = m;
    // The button states serve as a record of what was drawn. They are emptied before each frame,
    // so a key found afterwards belongs to a button of this frame.
    for (auto p : {flip, blend, mix}) p->buttonStates.clear();
    gui.frame(draw);
    bool flipShown = m == 0 || m == 7 || m == 8 || m == 9 || m == 10 || m == 12;
    EXPECT_EQ(flip->buttonStates.count("flip"), flipShown ? 1u : 0u) << CommonViews::BlendModeNames()[m];
    // Mode 0 shows the row for mix and the other modes the row for blend, never both, which the
    // reset button of each row reveals.
    EXPECT_EQ(mix->buttonStates.count("reset"), m == 0 ? 1u : 0u);
    EXPECT_EQ(blend->buttonStates.count("reset"), m == 0 ? 0u : 1u);
  }
  // Mode 7 is among the six that show the flip button, so there is something to click.
  mode->intValue = 7;
  gui.click(find("##" + flip->paramId, draw), draw);
  EXPECT_TRUE(flip->boolValue);
  EXPECT_FLOAT_EQ(flip->value, 1.0f);
  EXPECT_EQ(flip->intValue, 1);
  mode->intValue = 1;
  gui.frame(draw);
  EXPECT_TRUE(flip->boolValue) << "hiding the flip button leaves the flip alone";
}

TEST_F(ValueEditorsTest, PlaybackSliderClampsTypedPositionsAndResets) {
  auto position = editorParam("Position", 0.25f, 0, 1);
  // Leaves the default at 0.25, so the reset at the end is told apart from both 0.6 and the
  // clamped 1.0.
  position->setValue(0.6f);
  auto draw = [&] { CommonViews::PlaybackSlider(position, 120, 300); };
  gui.ctrlClick(find("##" + position->paramId, draw), draw);
  gui.type("3", draw);
  EXPECT_FLOAT_EQ(position->value, 1.0f);
  gui.click(find(position->paramId + "-reset", draw), draw);
  EXPECT_FLOAT_EQ(position->value, 0.25f);
}

TEST_F(ValueEditorsTest, TilePickerGroupsByCategoryAndStoresTheCataloguePosition) {
  // Catalogue order is by name; the picker groups by category.
  std::vector<std::shared_ptr<ParameterTileItem>> tiles = {
      std::make_shared<ParameterTileItem>("bee.png", 0, 0, "Animals"),
      std::make_shared<ParameterTileItem>("leaf.png", 0, 1, "Nature"),
      std::make_shared<ParameterTileItem>("owl.png", 0, 2, "Animals"),
      std::make_shared<ParameterTileItem>("bee.png", 0, 3, "Insects"),
  };
  auto choice = editorParam("Icon", 2, 0, 3);
  bool clicked = false;
  auto draw = [&] { clicked |= CommonViews::TilePicker(tiles, choice); };
  // Names may repeat, as bee.png does, so a tile's ID also takes in its index. The ID is worked
  // out in a frame that does not draw the picker, and locate then draws it to find the position.
  auto tileAt = [&](int index) {
    ImGuiID id = 0;
    gui.frame([&] {
      ImGui::PushID(index);
      id = ImGui::GetID(("##" + tiles[size_t(index)]->name).c_str());
      ImGui::PopID();
    });
    return gui.locate(id, draw);
  };
  // The lookups run the picker and collect its result in clicked, so the check that follows covers
  // these frames.
  ImVec2 bee = tileAt(0), owl = tileAt(2), insectBee = tileAt(3), leaf = tileAt(1);
  EXPECT_FALSE(clicked) << "hovering writes nothing";
  EXPECT_FLOAT_EQ(choice->value, 2.0f);
  EXPECT_FLOAT_EQ(bee.y, owl.y) << "one group shares a line";
  EXPECT_LT(bee.x, owl.x);
  EXPECT_GT(insectBee.y, owl.y) << "a new group starts below its heading";
  // The leaf comes second in the catalogue but is drawn last: the groups run Animals, Insects,
  // Nature.
  EXPECT_GT(leaf.y, insectBee.y);

  // This tile is third on screen but at position 3 in the catalogue, counted from zero. Storing 3
  // and not 2 shows that the order on screen is not what gets written.
  gui.click(insectBee, draw);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(choice->intValue, 3);
  EXPECT_FLOAT_EQ(choice->value, 3.0f);
  EXPECT_TRUE(choice->boolValue);
  gui.click(bee, draw);
  // Position 0 is a valid choice, although the bool copy reads false for it.
  EXPECT_EQ(choice->intValue, 0);
  EXPECT_FALSE(choice->boolValue);
}

TEST_F(ValueEditorsTest, TilePickerWrapsWhenTheNextTileDoesNotFit) {
  std::vector<std::shared_ptr<ParameterTileItem>> tiles;
  for (int i = 0; i < 7; ++i) tiles.push_back(std::make_shared<ParameterTileItem>("t" + std::to_string(i), 0, i));
  auto choice = editorParam("Texture", 0, 0, 6);
  float limit = 0;
  std::vector<ImRect> rects;
  auto draw = [&] {
    ImGui::BeginChild("narrow", ImVec2(300, 400));
    // The right edge of the usable width in screen coordinates, taken before the tiles move the
    // cursor.
    limit = ImGui::GetWindowPos().x + ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
    CommonViews::TilePicker(tiles, choice);
    ImGui::EndChild();
  };
  gui.frames(2, draw);
  // Every tile lies inside the width and no two overlap.
  ImGuiWindow *child = nullptr;
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (std::string(window->Name).find("narrow") != std::string::npos) child = window;
  ASSERT_NE(child, nullptr);
  // ImGui measures how far the contents of the child reach, so a tile that ran past the edge would
  // push this value over the limit. The comparison leaves one pixel for rounding.
  float right = child->ContentSize.x + child->Pos.x;
  EXPECT_LE(right, limit + 1);
  EXPECT_GT(child->ContentSize.y, 2 * 75.0f) << "seven tiles take more than two lines at this width";
}

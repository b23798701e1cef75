/*
 * Checks the cards of stage mode and the oscillator plots: wheel, drag, close and reset input must
 * change the right state, and plotting must change none. The cards run without MainApp; the
 * fixture builds its own parameter and records widget IDs while it draws, so a frame has to run
 * before an ID can be used. The layout and favourites live in shared services, so a test sets the
 * view flag it relies on first.
 */
#include "core/LayoutStateService.h"
#include "params/DefaultColors.h"
#include "params/Parameter.h"
#include "params/ParameterService.h"
#include "params/PulseOscillator.h"
#include "params/ValueOscillator.h"
#include "params/WaveformOscillator.h"
#include "implot/implot.h"
#include "support/GuiDriver.h"
#include "widgets/CommonViews.h"
#include "widgets/OscillatorsView.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {
const std::string CloseGlyph = "\xee\x97\x8d";

struct StageCellFixture : testing::Test {
  GuiDriver gui{ImVec2(220, 220)};
  LayoutStateService *layout = LayoutStateService::getService();
  std::shared_ptr<Parameter> parameter = std::make_shared<Parameter>("Amount", 0.9f, 0.0f, 1.0f);
  ImGuiID sliderId = 0, closeId = 0;

  // A fixed paramId keeps the labels built from it predictable.
  StageCellFixture() { parameter->paramId = "amount-1"; }

  // A float card in a card window as stage mode draws it (the wheel does not scroll it); the
  // ids are taken where the card makes them.
  GuiDriver::Draw floatCard() {
    // Captures the fixture, so each frame refreshes the two IDs. An ID depends on the window and
    // the ID stack where it is made: the slider's is taken under the pushed card ID, the close
    // button's after that ID is popped but still inside the child window.
    return [this] {
      ImGui::BeginChild("card", ImVec2(200, 200), false, ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
      ImGui::PushID(("stageParam##" + parameter->paramId).c_str());
      sliderId = ImGui::GetID(("##" + parameter->paramId).c_str());
      ImGui::PopID();
      CommonViews::StageParameterColumns(parameter, nullptr);
      closeId = ImGui::GetID((CloseGlyph + "##" + parameter->paramId + "_close_button").c_str());
      ImGui::EndChild();
    };
  }
};
} // namespace

TEST_F(StageCellFixture, TheWheelMovesTheValueWithinItsRangeAndKeepsTheCopies) {
  auto draw = floatCard();
  gui.frame(draw);
  ImVec2 at = gui.locate(sliderId, draw);
  gui.io().MouseWheel = 1;
  gui.frame(draw);
  // Cleared after its frame, so that one turn of the wheel counts once.
  gui.io().MouseWheel = 0;
  EXPECT_FLOAT_EQ(parameter->value, 1.0f) << "0.9 + 0.3 stops at the maximum";
  EXPECT_EQ(parameter->intValue, 1);
  EXPECT_TRUE(parameter->boolValue);
  // One turn down from the clamped 1.0 gives 0.7. Had the overshoot to 1.2 been kept, the result
  // would be 0.9.
  gui.io().MouseWheel = -1;
  gui.frame(draw);
  gui.io().MouseWheel = 0;
  EXPECT_NEAR(parameter->value, 0.7f, 1e-6);
  EXPECT_EQ(parameter->intValue, 0);

  // While the slider is dragged the wheel ends the drag instead.
  gui.io().MousePos = at;
  gui.io().MouseDown[0] = true;
  gui.frame(draw);
  gui.frame(draw);
  // Pressing a slider moves its value to the pointer, so the reference is read after the press has
  // taken effect; any later difference would come from the wheel.
  float dragged = parameter->value;
  ASSERT_EQ(ImGui::GetCurrentContext()->ActiveId, sliderId);
  gui.io().MouseWheel = 1;
  gui.frame(draw);
  gui.io().MouseWheel = 0;
  EXPECT_FLOAT_EQ(parameter->value, dragged);
  EXPECT_NE(ImGui::GetCurrentContext()->ActiveId, sliderId);
  gui.io().MouseDown[0] = false;
  gui.frame(draw);
}

TEST_F(StageCellFixture, TheCloseButtonShowsInTheFavouritesViewAndLeavesTheFavourites) {
  auto draw = floatCard();
  ImVec2 at;
  layout->allParametersInStageMode = true;
  gui.frame(draw);
  // tryLocate reports a missing widget through its result, so absence can be tested here.
  EXPECT_FALSE(gui.tryLocate(closeId, draw, at)) << "nothing to close among all parameters";

  layout->allParametersInStageMode = false;
  // Makes the parameter a favourite first, so that its removal by the close button can be seen.
  ParameterService::getService()->addFavorite(parameter);
  gui.frame(draw);
  ASSERT_TRUE(gui.tryLocate(closeId, draw, at));
  gui.click(at, draw);
  EXPECT_FALSE(ParameterService::getService()->isFavorite(parameter));
}

TEST_F(StageCellFixture, TheColourCardsResetRestoresTheColour) {
  auto color = std::make_shared<Parameter>("Tint", 0.0f, 0.0f, 1.0f, ParameterType_Color);
  color->paramId = "tint-1";
  *color->color = {0.2f, 0.4f, 0.6f, 1.0f};
  // Records the current colour as the default, so it has to run before the colour is overwritten
  // with red.
  DefaultColors::keep(color);
  *color->color = {1, 0, 0, 1};
  auto draw = [&] { CommonViews::StageParameter(color); };
  gui.frame(draw);
  ImGuiID reset = 0;
  gui.frame([&] {
    draw();
    // Taken right after the card in the same window, so that the ID has the same seed as the
    // card's own button.
    reset = ImGui::GetID((color->paramId + "-reset").c_str());
  });
  gui.click(gui.locate(reset, draw), draw);
  EXPECT_EQ(*color->color, (std::array<float, 4>{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST(OscillatorPlots, DrawingNeverAdvancesAnOscillator) {
  GuiDriver gui(ImVec2(400, 300));
  // ImPlot keeps a context apart from ImGui's, and the plots need it for as long as they are
  // drawn.
  ImPlotContext *plots = ImPlot::CreateContext();
  auto level = std::make_shared<Parameter>("Loudness", 0.5f, 0.0f, 1.0f);
  auto value = std::make_shared<ValueOscillator>(level);
  value->tick();
  auto pulse = std::make_shared<PulseOscillator>(level);
  pulse->pulse = true;
  pulse->tick();
  auto driven = std::make_shared<Parameter>("Hue", 0.5f, 0.0f, 1.0f);
  auto wave = std::make_shared<WaveformOscillator>(driven);
  wave->enabled->setValue(1);
  wave->tick();
  // Counted after one tick each, so the plots have something to draw. A plot that ticked its
  // oscillator would add a sample or move the driven value during the three frames below.
  size_t samples = value->samples.size(), pulses = pulse->history.size(), points = wave->history.size();
  float hue = driven->value;
  gui.frames(3, [&] {
    OscillatorsView::drawOscillator(value, level, 300, 100);
    OscillatorsView::drawOscillator(pulse, level, 300, 100);
    OscillatorsView::drawOscillator(wave, driven, 300, 100);
    OscillatorsView::drawMiniOscillator(wave, driven, true);
  });
  EXPECT_EQ(value->samples.size(), samples);
  EXPECT_EQ(pulse->history.size(), pulses);
  EXPECT_EQ(wave->history.size(), points);
  EXPECT_EQ(driven->value, hue);
  ImPlot::DestroyContext(plots);
}

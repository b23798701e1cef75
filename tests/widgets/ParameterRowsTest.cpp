/*
 * Drives the parameter rows of CommonViews with simulated mouse and keyboard input and checks what
 * reaches a parameter's float, int and bool copies. A test wraps the row in a draw lambda and
 * hands it to the GuiDriver, which runs frames with it, finds a widget by its ID and clicks or
 * types there. The IDs come from label strings that hold the paramId and often an icon name or
 * button text, so a changed label in a row has to be changed here as well. Layout, MIDI,
 * oscillator and favourite state sits in services reached through global getters, so a test sets
 * the flags it depends on before it draws.
 */
#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "ofxMidiMessage.h"
#include "params/MidiService.h"
#include "params/OscillationService.h"
#include "params/Parameter.h"
#include "params/ParameterService.h"
#include "params/WaveformOscillator.h"
#include "support/GuiDriver.h"
#include "support/TempFolder.h"
#include "widgets/CommonViews.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

// Members are built from top to bottom and destroyed in reverse, so the temporary home is in place
// before MainApp is constructed and is still there while MainApp is torn down.
class ParameterRowsTest : public testing::Test {
protected:
  TempHome home;
  MainApp app{nullptr};
  GuiDriver gui;

  // Needs the draw lambda because a widget only has a position once it has been drawn; the point
  // returned is what click and ctrlClick take.
  ImVec2 find(const std::string &label, const GuiDriver::Draw &draw) { return gui.locate(gui.idOf(label), draw); }
};

// The name need not be unique: one test below passes the same name twice and relies on the two
// paramIds being different.
std::shared_ptr<Parameter> param(const std::string &name, float value, float min, float max) {
  auto parameter = std::make_shared<Parameter>(name, value, min, max);
  ParameterService::getService()->addParameter(parameter);
  return parameter;
}

} // namespace

TEST_F(ParameterRowsTest, TypedValuesAreClampedAndCopiedIntoIntAndBool) {
  struct Case {
    const char *typed;
    float min, max;
    float value;
    int intValue;
    bool boolValue;
  };
  // A row holds the typed text, the range, then the expected float, int and bool. The int copy
  // truncates towards zero, so 2.5 gives 2 and -0.7 gives 0. The bool copy is no plain test for
  // non-zero: 0.5 is true, but 0.00005 and -0.7 are false. 5 and -3 lie outside 0..1 and end at 1
  // and 0.
  const Case cases[] = {
      {"0.00005", 0, 1, 0.00005f, 0, false}, {"0.5", 0, 1, 0.5f, 0, true},  {"-0.7", -1, 1, -0.7f, 0, false},
      {"2.5", 0, 10, 2.5f, 2, true},          {"5", 0, 1, 1.0f, 1, true},    {"-3", 0, 1, 0.0f, 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    // The start value 0.25 is not the expected result of any case, so typed text that never
    // arrives cannot pass unnoticed.
    auto parameter = param("Amount", 0.25f, c.min, c.max);
    auto draw = [&] { CommonViews::FloatParameter(parameter); };
    // Ctrl+click turns an ImGui slider into a text field, which is what lets the test enter exact
    // values and values outside the range.
    gui.ctrlClick(find("##" + parameter->paramId + "slider", draw), draw);
    gui.type(c.typed, draw);
    EXPECT_FLOAT_EQ(parameter->value, c.value);
    EXPECT_EQ(parameter->intValue, c.intValue);
    EXPECT_EQ(parameter->boolValue, c.boolValue);
  }
}

TEST_F(ParameterRowsTest, IntRowWritesTheFloatAndBoolCopiesAndClamps) {
  auto parameter = param("Steps", 3, 0, 8);
  auto draw = [&] { CommonViews::IntParameter(parameter); };
  // The row keeps its place while the value changes, so one lookup serves the three cases.
  ImVec2 slider = find("##" + parameter->paramId + "sliderInt", draw);
  // The cases share one parameter and build on each other: 3 becomes 0, then 6, then the typed 42
  // stops at the maximum 8. The zero case is the one that expects the bool copy to be false.
  for (auto [typed, expected] : {std::pair{"0", 0}, std::pair{"6", 6}, std::pair{"42", 8}}) {
    gui.ctrlClick(slider, draw);
    gui.type(typed, draw);
    EXPECT_EQ(parameter->intValue, expected) << typed;
    EXPECT_FLOAT_EQ(parameter->value, float(expected));
    EXPECT_EQ(parameter->boolValue, expected > 0);
  }
}

TEST_F(ParameterRowsTest, MiniSliderWritesTheValueOnly) {
  auto parameter = param("Gain", 0.0f, 0, 4);
  auto draw = [&] { CommonViews::MiniSlider(parameter); };
  gui.ctrlClick(find("##" + parameter->paramId, draw), draw);
  gui.type("2.5", draw);
  EXPECT_FLOAT_EQ(parameter->value, 2.5f);
  // Had the copies been written, 2.5 would have given 2 and true here, as it does in the float
  // row; 0 and false are what they held before the typing.
  EXPECT_EQ(parameter->intValue, 0);
  EXPECT_FALSE(parameter->boolValue);
}

TEST_F(ParameterRowsTest, ResetRestoresTheDefaultWithCopiesAndCountsAsAChange) {
  auto parameter = param("Amount", 0.6f, 0, 2);
  // Moves the value away from the 0.6 given at construction, which is the default that the reset
  // has to bring back.
  parameter->setValue(1.7f);
  bool changedInResetFrame = false;
  auto draw = [&] {
    bool changed = CommonViews::FloatParameter(parameter);
    // A click spans more than one frame and the row reports a change only in the frame where it
    // happens. An ImGui button fires on release, so the result is kept from that frame alone;
    // storing it in every frame would let a later false overwrite it.
    if (ImGui::GetIO().MouseReleased[0]) changedInResetFrame = changed;
  };
  gui.click(find(parameter->paramId + "-reset", draw), draw);
  EXPECT_FLOAT_EQ(parameter->value, 0.6f);
  // The default 0.6 truncates to 0 in the int copy and still counts as true in the bool copy.
  EXPECT_EQ(parameter->intValue, 0);
  EXPECT_TRUE(parameter->boolValue);
  EXPECT_TRUE(changedInResetFrame) << "a reset is reported like a slider change";
}

TEST_F(ParameterRowsTest, FoldOutRowDividesItsWidthIntoSlots) {
  auto parameter = param("Speed", 0.5f, 0, 1);
  auto oscillator = std::make_shared<WaveformOscillator>(parameter);
  // The slot buttons belong to the fold-out part, so the row has to be open for a button to be the
  // last item drawn.
  parameter->open = true;
  struct Case {
    bool midi;
    bool withOscillator;
    bool oscillatorOn;
    int slots;
  };
  // The audio slot always counts, drawn or not; an oscillator that runs hides the audio button.
  for (Case c : {Case{false, false, false, 2}, Case{true, false, false, 3}, Case{false, true, false, 3},
                 Case{true, true, false, 4}, Case{true, true, true, 4}}) {
    SCOPED_TRACE(testing::Message() << "midi " << c.midi << " oscillator " << c.withOscillator);
    LayoutStateService::getService()->midiEnabled = c.midi;
    oscillator->enabled->boolValue = c.oscillatorOn;
    float avail = 0, lastWidth = 0, lastHeight = 0;
    // The lambda overwrites its measurements, so those of the second frame count, when the layout
    // has settled. GetItemRectSize describes the last item submitted, here the last button of the
    // row.
    gui.frames(2, [&] {
      avail = ImGui::GetContentRegionAvail().x;
      CommonViews::FloatParameter(parameter, c.withOscillator ? oscillator : nullptr);
      lastWidth = ImGui::GetItemRectSize().x;
      lastHeight = ImGui::GetItemRectSize().y;
    });
    // The row gives up 8 pixels once and another 8 for each gap between slots, and the slots share
    // the rest evenly. With 400 pixels available and 3 slots that is (400 - 8 - 16) / 3, about
    // 125.3.
    EXPECT_FLOAT_EQ(lastWidth, (avail - 8 - 8 * (c.slots - 1)) / c.slots);
    EXPECT_FLOAT_EQ(lastHeight, 36);
  }
  LayoutStateService::getService()->midiEnabled = true;
  float avail = 0, lastWidth = 0;
  gui.frames(2, [&] {
    avail = ImGui::GetContentRegionAvail().x;
    CommonViews::IntParameter(parameter);
    lastWidth = ImGui::GetItemRectSize().x;
  });
  // The same formula for three slots: 8 pixels plus two gaps of 8 make the 24.
  EXPECT_FLOAT_EQ(lastWidth, (avail - 24) / 3) << "the int row always has three slots";
}

TEST_F(ParameterRowsTest, RowHeightIsTheSliderLineWhileFoldedAndGrowsWhenOpened) {
  auto parameter = param("Speed", 0.5f, 0, 1);
  float folded = 0, open = 0;
  gui.frames(2, [&] {
    // The distance the cursor travels during the call is the height the row takes up, including
    // the spacing ImGui adds below it.
    float top = ImGui::GetCursorPosY();
    CommonViews::FloatParameter(parameter);
    folded = ImGui::GetCursorPosY() - top;
  });
  auto draw = [&] {
    float top = ImGui::GetCursorPosY();
    CommonViews::FloatParameter(parameter);
    open = ImGui::GetCursorPosY() - top;
  };
  gui.click(find(parameter->paramId + "-dd", draw), draw);
  EXPECT_TRUE(parameter->open);
  // Draws once more with the row already open, so the height does not depend on how much of the
  // row was laid out in the frame where the click took effect.
  gui.frame(draw);
  EXPECT_GT(folded, 0);
  EXPECT_GE(open, folded + 36) << "the button row follows below the slider line";
}

TEST_F(ParameterRowsTest, TwoRowsWithTheSameLabelStayIndependent) {
  auto first = param("Amount", 0.5f, 0, 1);
  auto second = param("Amount", 0.5f, 0, 1);
  first->open = second->open = true;
  auto draw = [&] {
    CommonViews::FloatParameter(first);
    CommonViews::FloatParameter(second);
  };
  // Both rows show the same text, so only the paramId inside the widget IDs keeps them apart. If
  // the IDs clashed, typing here could reach the first row.
  gui.ctrlClick(find("##" + second->paramId + "slider", draw), draw);
  gui.type("0.9", draw);
  EXPECT_FLOAT_EQ(second->value, 0.9f);
  EXPECT_FLOAT_EQ(first->value, 0.5f);

  // The icon's file name is part of the button's ID. Once the parameter is a favourite the button
  // has to be looked up again under heart-fill.png, and finding it there also shows that the icon
  // changed.
  gui.click(find("##" + first->paramId + "heart.png", draw), draw);
  EXPECT_TRUE(ParameterService::getService()->isFavorite(first));
  EXPECT_FALSE(ParameterService::getService()->isFavorite(second));
  gui.click(find("##" + first->paramId + "heart-fill.png", draw), draw);
  EXPECT_FALSE(ParameterService::getService()->isFavorite(first));

  // Takes the second value from 0.9 back to its default; the first was never moved and must still
  // read 0.5.
  gui.click(find(second->paramId + "-reset", draw), draw);
  EXPECT_FLOAT_EQ(second->value, 0.5f);
  EXPECT_FLOAT_EQ(first->value, 0.5f);
}

TEST_F(ParameterRowsTest, OscillatorButtonSwitchesTheOscillatorAndShowsItsTab) {
  auto parameter = param("Speed", 0.5f, 0, 1);
  auto oscillator = std::make_shared<WaveformOscillator>(parameter);
  parameter->open = true;
  // Starts on another tab, so the 1 expected below can only come from the click.
  LayoutStateService::getService()->libraryTab = 0;
  auto draw = [&] { CommonViews::FloatParameter(parameter, oscillator); };
  // The button carries sine.png while the oscillator is off and pause.png while it runs, so the
  // second lookup needs the first click to have worked.
  gui.click(find("####" + parameter->paramId + "_osc_buttonsine.png", draw), draw);
  EXPECT_TRUE(oscillator->enabled->boolValue);
  EXPECT_EQ(OscillationService::getService()->selectedOscillator, oscillator);
  EXPECT_EQ(LayoutStateService::getService()->libraryTab, 1);
  gui.click(find("####" + parameter->paramId + "_osc_buttonpause.png", draw), draw);
  EXPECT_FALSE(oscillator->enabled->boolValue);
  EXPECT_EQ(OscillationService::getService()->selectedOscillator, nullptr);
}

TEST_F(ParameterRowsTest, CheckBoxAndSelectorsWriteTheirCopies) {
  auto toggle = param("Enabled", 0, 0, 1);
  auto draw = [&] { CommonViews::BoolParameter(toggle); };
  gui.click(find("Enabled##" + toggle->paramId, draw), draw);
  EXPECT_TRUE(toggle->boolValue);
  EXPECT_FLOAT_EQ(toggle->value, 1.0f);
  EXPECT_EQ(toggle->intValue, 1);

  // Truncation picks option 2 for 2.9; a combo left alone writes nothing.
  auto mode = param("Mirror Type", 2.9f, 0, 3);
  std::vector<std::string> options = {"A", "B", "C", "D"};
  bool chosen = false;
  // Draws without any input; the |= keeps a true from any of the three frames, where a plain
  // assignment would keep just the last.
  gui.frames(3, [&] { chosen |= CommonViews::Selector(mode, options); });
  EXPECT_FALSE(chosen);
  EXPECT_FLOAT_EQ(mode->value, 2.9f);
  // With no options there is nothing to choose, so no choice may be reported.
  EXPECT_FALSE(CommonViews::Selector(mode, {}));
}

TEST_F(ParameterRowsTest, LearnButtonFollowsTheMidiServiceStates) {
  LayoutStateService::getService()->midiEnabled = true;
  MidiService *midi = MidiService::getService();
  auto a = param("Cutoff", 0.5f, 0, 1);
  auto b = param("Resonance", 0.5f, 0, 1);
  a->open = b->open = true;
  auto draw = [&] {
    CommonViews::FloatParameter(a);
    CommonViews::FloatParameter(b);
  };
  // The text on the button is part of its ID, so a lookup under the expected text also checks the
  // state. That is why some calls below drop the position they get.
  auto button = [&](const std::shared_ptr<Parameter> &p, const std::string &text) {
    return find("##" + p->paramId + text, draw);
  };

  gui.click(button(a, "MIDI"), draw);
  EXPECT_EQ(midi->learnTarget, a);
  button(a, "Learning");
  // While one parameter learns, the other's button reads "...". Clicking it moves the learning
  // over, and the first button takes that text in turn.
  gui.click(button(b, "..."), draw);
  EXPECT_EQ(midi->learnTarget, b);
  button(a, "...");

  // 0xB0 is a control change on the first channel, here controller 7 with the value 64. It ends
  // the learning and must map the target of this moment, b, and not the earlier target a.
  ofxMidiMessage message(std::vector<unsigned char>{0xB0, 7, 64});
  message.portName = "Keys";
  midi->handleMessage(message);
  EXPECT_FALSE(midi->isLearning());
  EXPECT_TRUE(midi->hasMapping(b->paramId));
  EXPECT_FALSE(midi->hasMapping(a->paramId));
  // Read while the mapping exists, because this text is the label under which the mapped button is
  // found in the next step.
  std::string descriptor = midi->descriptorForParamId(b->paramId);
  button(a, "MIDI");

  // Clicking a mapping removes it at once and learns again; clicking again stops.
  gui.click(button(b, descriptor), draw);
  EXPECT_FALSE(midi->hasMapping(b->paramId));
  EXPECT_EQ(midi->learnTarget, b);
  gui.click(button(b, "Learning"), draw);
  EXPECT_FALSE(midi->isLearning());
  button(b, "MIDI");

  // Hiding the buttons does not stop a learn.
  midi->startLearning(a);
  LayoutStateService::getService()->midiEnabled = false;
  gui.frame(draw);
  EXPECT_EQ(midi->learnTarget, a);
  // Ends the learning by hand, since hiding the buttons left it running in the service.
  midi->stopLearning();
}

TEST_F(ParameterRowsTest, PopStylesLeavesTheStylesAsBefore) {
  gui.frame([] {
    ImGuiContext &g = *ImGui::GetCurrentContext();
    // Has to be a copy: PushStyles alters the live style, and a reference would follow it and make
    // the comparison below meaningless.
    ImGuiStyle before = ImGui::GetStyle();
    // The stack sizes reveal a push without its pop even where the pushed value equals the old one
    // and the style itself would look unchanged.
    int vars = g.StyleVarStack.Size, colors = g.ColorStack.Size, fonts = g.FontStack.Size;
    CommonViews::PushStyles();
    EXPECT_FLOAT_EQ(ImGui::GetStyle().GrabRounding, 30);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().TabBorderSize, 1);
    CommonViews::PopStyles();
    EXPECT_EQ(g.StyleVarStack.Size, vars);
    EXPECT_EQ(g.ColorStack.Size, colors);
    EXPECT_EQ(g.FontStack.Size, fonts);
    EXPECT_EQ(ImGui::GetStyle().TabBorderSize, before.TabBorderSize);
    EXPECT_EQ(ImGui::GetStyle().GrabRounding, before.GrabRounding);
  });
}

/*
 * Drives the text editor view through simulated ImGui frames and checks that edits end up in the
 * DisplayText it shares with the test. A test changes state, runs frames through the one draw
 * callback, then reads the shared object or the text the view drew.
 */
#include "core/FontService.h"
#include "core/LayoutStateService.h"
#include "params/Parameter.h"
#include "sources/DisplayText.h"
#include "support/GuiDriver.h"
#include "support/ScopedDataRoot.h"
#include "sources/TextEditorView.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <algorithm>

namespace {
// Members are built in this order: the data root before the GUI, and the text before the view
// constructed from it.
struct TextEditorFixture : testing::Test {
  ScopedDataRoot root{sourceDir() + "/data/"};
  GuiDriver gui{ImVec2(700, 1400)};
  std::shared_ptr<DisplayText> text = std::make_shared<DisplayText>();
  TextEditorView view{text};
  GuiDriver::Draw draw = [this] { view.draw(); };

  // Clicks into the text field, so it has the keyboard.
  void focusText() {
    ImGuiID id = gui.idOf("##TextValue");
    gui.click(gui.locate(id, draw), draw);
  }
};
} // namespace

TEST_F(TextEditorFixture, ALongTextSurvivesEditingWhole) {
  text->text = std::string(5000, 'a') + "end";
  gui.frame(draw);
  focusText();
  EXPECT_TRUE(LayoutStateService::getService()->textInputActive) << "the canvas leaves Backspace to the field";
  // This queues the character; the frames that follow hand it to the focused field.
  gui.io().AddInputCharactersUTF8("z");
  gui.frame(draw);
  gui.frame(draw);
  // 5000 letters, the three of "end" and the typed one make 5004.
  ASSERT_EQ(text->text.size(), 5004u);
  EXPECT_EQ(std::count(text->text.begin(), text->text.end(), 'a'), 5000);
  EXPECT_NE(text->text.find("end"), std::string::npos);
  EXPECT_NE(text->text.find('z'), std::string::npos);
}

TEST_F(TextEditorFixture, TheFontChoiceReachesNameAndPathAndStrokeRowsFollowTheToggle) {
  const auto &fonts = FontService::getService()->editorFonts;
  ASSERT_GE(fonts.size(), 3u);
  EXPECT_EQ(text->fontName, "Roboto") << "the default when there is one";
  text->fontSelector->setValue(2);
  gui.frame(draw);
  EXPECT_EQ(text->fontName, fonts[2].first);
  EXPECT_EQ(text->fontPath, fonts[2].second);

  // Collects the words drawn in one frame. The log is copied before LogFinish, which empties the
  // buffer.
  auto drawnText = [&] {
    std::string logged;
    gui.frame([&] {
      ImGui::LogToBuffer();
      view.draw();
      logged = ImGui::GetCurrentContext()->LogBuffer.c_str();
      ImGui::LogFinish();
    });
    return logged;
  };
  EXPECT_EQ(drawnText().find("Stroke Weight"), std::string::npos);
  text->strokeEnabled->setValue(1);
  std::string shown = drawnText();
  EXPECT_NE(shown.find("Stroke Weight"), std::string::npos);
  EXPECT_NE(shown.find("Edge Smoothing"), std::string::npos);
}

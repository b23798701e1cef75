/*
 * Drives the text editor's font previews through simulated clicks and typing, then inspects the
 * rendered buffers and the ImGui window state. The fixture owns one text and one view; its helpers
 * open the previews, measure the red ink in a buffer and find or click a preview by index. Text is
 * set to pure red first, so that ink can be told from anything else in the picture. Previews exist
 * only after the header has been opened, so openPreviews comes before any measuring.
 */
#include "core/FontService.h"
#include "ofFbo.h"
#include "params/Parameter.h"
#include "sources/DisplayText.h"
#include "support/GLTestContext.h"
#include "support/GuiDriver.h"
#include "support/GuiPicture.h"
#include "support/ScopedDataRoot.h"
#include "sources/TextEditorView.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui_internal.h>

namespace {
// Members are built in the order they are declared: the data root comes before the font list is
// reached, and the text before the view that takes it.
struct FontPreviews : GLTest {
  ScopedDataRoot root{sourceDir() + "/data/"};
  GuiDriver gui{ImVec2(700, 1400)};
  std::shared_ptr<DisplayText> text = std::make_shared<DisplayText>();
  TextEditorView view{text};
  GuiDriver::Draw draw = [this] { view.draw(); };
  // A reference to the service's own list, so a font inserted by a test shows up here too.
  const std::vector<std::pair<std::string, std::string>> &fonts = FontService::getService()->editorFonts;

  void openPreviews() {
    // The click toggles the header, so this must be called while it is closed. The further frame
    // draws it open.
    gui.click(gui.locate(gui.idOf("Font Previews"), draw), draw);
    gui.frame(draw);
  }
  // Pixels of the preview in the text colour (pure red in these tests), and their bounding box.
  struct Ink {
    // With no ink, left stays huge and right stays -1, so the position checks fail instead of
    // passing by accident.
    int count = 0, left = 1 << 20, right = -1;
  };
  Ink inkOf(const std::string &font) {
    Ink ink;
    auto buffer = view.previewBuffer(font);
    if (!buffer) return ink;
    ofPixels pixels;
    buffer->readToPixels(pixels);
    for (int y = 0; y < int(pixels.getHeight()); y++)
      for (int x = 0; x < int(pixels.getWidth()); x++) {
        if (pixels.at(x, y, 0) > 128 && pixels.at(x, y, 1) < 60 && pixels.at(x, y, 2) < 60 && pixels.at(x, y, 3) > 128) {
          ink.count++;
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
        }
      }
    return ink;
  }
  static ImGuiWindow *previewChild(int i) {
    // The trailing underscore keeps index 1 from matching child 10.
    std::string name = "/FontPreviewChild" + std::to_string(i) + "_";
    for (ImGuiWindow *w : ImGui::GetCurrentContext()->Windows)
      if (w->Active && std::string(w->Name).find(name) != std::string::npos) return w;
    return nullptr;
  }
  // Clicks the preview button of the font at index i.
  void clickPreview(int i) {
    // The position comes from the last frame drawn, so the previews must already be open.
    ImGuiWindow *child = previewChild(i);
    ASSERT_NE(child, nullptr);
    gui.click(ImVec2(child->Pos.x + 30, child->Pos.y + 30), draw);
  }
};
} // namespace

TEST_F(FontPreviews, ShowTheTextInEveryFontInItsColourSampleWhenEmptyAndFollowTyping) {
  ASSERT_GE(fonts.size(), 3u);
  *text->color->color = {1, 0, 0, 1};
  text->text = "";
  gui.frame(draw);
  EXPECT_EQ(view.previewBuffer(fonts[0].first), nullptr) << "nothing is rendered while the header is closed";
  openPreviews();
  for (const auto &font : fonts) {
    auto buffer = view.previewBuffer(font.first);
    ASSERT_NE(buffer, nullptr) << font.first;
    EXPECT_EQ(int(buffer->getWidth()), 250);
    EXPECT_EQ(int(buffer->getHeight()), 140);
    Ink ink = inkOf(font.first);
    EXPECT_GT(ink.count, 50) << "an empty text shows \"Sample\": " << font.first;
    EXPECT_GE(ink.left, 8) << "drawn from x = 10: " << font.first;
  }
  // The right edge of "Sample" is kept as the baseline for the longer text typed later.
  int sample = inkOf(fonts[0].first).right;

  // On screen each preview shows its picture above the font's name, one under the other.
  ASSERT_TRUE(prepareGuiPicture());
  gui.frame(draw);
  ofFbo fbo;
  fbo.allocate(700, 1400, GL_RGBA8);
  ofPixels picture = renderGuiPicture(fbo, "font-previews.png");
  ImGuiWindow *first = previewChild(0), *second = previewChild(1);
  ASSERT_TRUE(first && second);
  EXPECT_GE(second->Pos.y, first->Pos.y + 140) << "the previews do not overlap";
  ImRect shown(first->Pos.x + 12, first->Pos.y + 30, first->Pos.x + 200, first->Pos.y + 120);
  EXPECT_GT(greyLevels(picture, shown), 3u) << "the first preview shows its text";
  ImGui_ImplOpenGL3_Shutdown();

  // Typing closes the header; opened again, every preview shows the new text.
  gui.click(gui.locate(gui.idOf("##TextValue"), draw), draw);
  gui.type("Wide Wide Words", draw);
  ASSERT_EQ(text->text.rfind("Wide Wide Words", 0), 0u);
  int open = -1;
  // The state is read inside the frame, right after the view is drawn, because GetID depends on
  // the current window. A header with no stored state reads as 0, closed.
  gui.frame([&] {
    view.draw();
    open = ImGui::GetStateStorage()->GetInt(ImGui::GetID("Font Previews"), 0);
  });
  EXPECT_EQ(open, 0) << "typing closed the previews";
  openPreviews();
  EXPECT_GT(inkOf(fonts[0].first).right, sample + 40) << "the longer text reaches further";
}

TEST_F(FontPreviews, AClickChoosesTheFontAndAFontThatFailsKeepsItsPreviewClear) {
  ASSERT_GE(fonts.size(), 3u);
  // A copy, unlike fonts and editable, which both refer to the service's list.
  auto saved = fonts;
  auto &editable = FontService::getService()->editorFonts;
  // Placed at index 1 so that working fonts follow it; the former second font moves to index 2.
  editable.insert(editable.begin() + 1, {"AAA Missing", "/nonexistent/missing.ttf"});
  *text->color->color = {1, 0, 0, 1};
  // Capture starts before the previews open, since opening them is what tries to load the missing
  // font.
  testing::internal::CaptureStderr();
  gui.frame(draw);
  openPreviews();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Failed to load preview font: /nonexistent/missing.ttf"), std::string::npos) << log;
  EXPECT_EQ(inkOf("AAA Missing").count, 0);
  EXPECT_GT(inkOf(editable[2].first).count, 100) << "the fonts after it still render";

  // Index 2 lies after the failed font, so this also shows that a failure does not shift the
  // choice.
  clickPreview(2);
  EXPECT_EQ(text->fontSelector->intValue, 2);
  EXPECT_EQ(text->fontName, editable[2].first);
  EXPECT_EQ(text->fontPath, editable[2].second);
  // The font list belongs to a shared service, so it is put back for the tests that follow.
  editable = saved;
}

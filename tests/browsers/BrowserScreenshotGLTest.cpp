/*
 * Draws the effect browser and the source browser side by side, renders the result into an FBO and
 * checks that each shows at least six previews, three to a row. Tile positions come from ImGui's
 * live windows and colours from the rendered picture, so both have to describe the same frame: the
 * test draws no further GUI frame once the picture is taken.
 */
#include "browsers/ShaderBrowserView.h"
#include "browsers/VideoSourceBrowserView.h"
#include "ofFbo.h"
#include "params/ParameterService.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/GuiPicture.h"
#include "widgets/CommonViews.h"

#include <backends/imgui_impl_opengl3.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <algorithm>

namespace {
constexpr int PictureWidth = 900;
constexpr int PictureHeight = 760;

} // namespace

class BrowserScreenshotGL : public GraphGLTest {};

// The effect browser and the source browser side by side, as the browser column shows them.
TEST_F(BrowserScreenshotGL, EffectAndSourceTilesShowTheirPreviewsInTheGrid) {
  GuiDriver gui(ImVec2(PictureWidth, PictureHeight));
  ASSERT_TRUE(prepareGuiPicture());
  ParameterService::getService()->favoriteShaderTypes.clear();

  ShaderBrowserView effects;
  effects.setup();
  // Tab 1 shows basicBrowser, whose tiles are checked below; tiles of a hidden tab have no active
  // window.
  effects.setSelectedTab(1);
  VideoSourceBrowserView sources;
  sources.setup();
  auto draw = [&] {
    CommonViews::PushStyles();
    // Each column is 900 / 2 - 12 = 438 wide, so two of them and the gap fit the picture's 900.
    ImGui::BeginChild("##shaderBrowser", ImVec2(PictureWidth / 2 - 12, PictureHeight - 20));
    effects.update();
    effects.draw();
    ImGui::EndChild();
    ImGui::SameLine();
    ImGui::BeginChild("##sourceBrowser", ImVec2(PictureWidth / 2 - 12, PictureHeight - 20));
    sources.update();
    sources.draw();
    ImGui::EndChild();
    CommonViews::PopStyles();
  };
  gui.frames(3, draw);
  // The generators that are drawn so far are the shapes and solids.
  sources.tileBrowser.openCategory = "Shapes & Solids";
  gui.frames(2, draw);

  ofFbo fbo;
  fbo.allocate(PictureWidth, PictureHeight, GL_RGBA8);
  ofPixels picture = renderGuiPicture(fbo, "browsers.png");
  ImGui_ImplOpenGL3_Shutdown();

  // Three tiles a row, each a picture rather than a flat fill.
  auto check = [&](const std::vector<std::shared_ptr<TileItem>> &tiles, const std::string &which) {
    std::vector<ImRect> rects;
    for (auto &tile : tiles)
      for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
        if (window->Active && std::string(window->Name).find(tile->tileId) != std::string::npos && tile->textureId)
          rects.push_back(window->Rect());
    // A failed ASSERT leaves only this lambda, which keeps the indexing below in range; the check
    // of the other browser still runs.
    ASSERT_GE(rects.size(), 6u) << which;
    // ImGui's window list need not be in reading order. Sorted by top edge, then left edge, 0 to 2
    // are the first row and 3 starts the second.
    std::sort(rects.begin(), rects.end(), [](const ImRect &a, const ImRect &b) {
      return a.Min.y != b.Min.y ? a.Min.y < b.Min.y : a.Min.x < b.Min.x;
    });
    EXPECT_NEAR(rects[1].Min.y, rects[0].Min.y, 0.5) << which;
    EXPECT_NEAR(rects[2].Min.y, rects[0].Min.y, 0.5) << which;
    EXPECT_GT(rects[3].Min.y, rects[0].Max.y - 0.5) << which << ": the fourth tile starts the next row";
    for (size_t i = 0; i < 6; ++i) EXPECT_GT(greyLevels(picture, rects[i]), 6u) << which << " tile " << i << " is blank";
  };
  check(effects.basicBrowser->itemsByCategory[""], "effects");
  auto &open = sources.tileBrowser.itemsByCategory[sources.tileBrowser.openCategory];
  check(open, "sources");
}

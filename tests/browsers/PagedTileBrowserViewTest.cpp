/*
 * Drives a paged grid of tiles through GUI frames and clicks to check tile size, paging, equal
 * names and shortened labels. The tiles come from Recorder, whose drag action reads the button
 * just drawn from ImGui's last item, and the tests compare those rectangles and ids with the
 * expected layout. Each action holds the Recorder's address, so a Recorder is declared before the
 * browser that draws its tiles.
 */
#include "browsers/PagedTileBrowserView.h"
#include "support/DrawnText.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <map>
#include <set>

namespace {

// Tiles whose drag action, run right after each tile's button, records that button.
struct Recorder {
  std::map<std::string, ImRect> rects;  // by tile name, this frame
  std::set<ImGuiID> ids;
  // With a name given, all tiles share one entry in rects, where the tile drawn last wins; ids
  // still tells their buttons apart.
  std::vector<std::shared_ptr<TileItem>> make(int count, const std::string &name = "") {
    std::vector<std::shared_ptr<TileItem>> result;
    for (int i = 0; i < count; ++i) {
      std::string tileName = name.empty() ? "t" + std::to_string(i) : name;
      result.push_back(std::make_shared<TileItem>(tileName, 0, 0, [this, tileName](std::string) {
        rects[tileName] = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        ids.insert(ImGui::GetItemID());
      }));
    }
    return result;
  }
  // Frames add to the record and never empty it. Without this call after a page turn, the nine
  // names of the first page would still be counted with the one of the second.
  void clear() {
    rects.clear();
    ids.clear();
  }
};


} // namespace

TEST(PagedTileBrowserView, TileSizeFollowsTheWidth) {
  // A row of three gives up four item spacings: 300 - 4 * 8 = 268 leaves 89.33 a tile, and 460 - 4
  // * 4 = 444 leaves 148. Height is width / 1.6, so 148 gives 92.5. A width of zero or less falls
  // back to 88 by 55, the same ratio.
  struct Case {
    float width, spacing;
    ImVec2 expected;
  } cases[] = {{0, 8, ImVec2(88, 55)},
               {-5, 8, ImVec2(88, 55)},
               {300, 8, ImVec2(268.0f / 3, 268.0f / 3 / 1.6f)},
               {460, 4, ImVec2(444.0f / 3, 444.0f / 3 / 1.6f)}};
  for (const Case &c : cases) {
    Recorder recorder;
    PagedTileBrowserView browser(3, 3);
    browser.setWidth(c.width);
    browser.setTileItems(recorder.make(1));
    GuiDriver gui;
    ImGui::GetStyle().ItemSpacing.x = c.spacing;
    gui.frame([&] { browser.draw(); });
    ImVec2 size = recorder.rects["t0"].GetSize();
    EXPECT_NEAR(size.x, c.expected.x, 0.01) << c.width;
    EXPECT_NEAR(size.y, c.expected.y, 0.01) << c.width;
  }
}

TEST(PagedTileBrowserView, TenTilesMakeTwoPagesWithArrowsOnlyInRange) {
  Recorder recorder;
  PagedTileBrowserView browser(3, 3);
  browser.setWidth(300);
  browser.rowIndent = 10;
  browser.setTileItems(recorder.make(10));
  // Nine places a page: ten tiles need a second page for the last one, t9.
  EXPECT_EQ(browser.pageCount(), 2);
  GuiDriver gui(ImVec2(400, 600));
  auto draw = [&] { browser.draw(); };
  gui.frame(draw);
  EXPECT_EQ(recorder.rects.size(), 9u);
  float left = recorder.rects["t0"].Min.x;
  EXPECT_EQ(recorder.rects["t3"].Min.x, left) << "rows start at the same indent";
  // Two such gaps in a row of three make up the four spacings taken off the width.
  EXPECT_NEAR(recorder.rects["t1"].Min.x - recorder.rects["t0"].Max.x, 2 * ImGui::GetStyle().ItemSpacing.x, 0.01);
  EXPECT_GT(recorder.rects["t3"].Min.y, recorder.rects["t0"].Max.y);

  ImGuiID back = gui.idOf("##prevback.png"), next = gui.idOf("##nextforward.png");
  gui.click(gui.locate(next, draw), draw);
  EXPECT_EQ(browser.page, 1);
  recorder.clear();
  gui.frame(draw);
  EXPECT_EQ(recorder.rects.size(), 1u) << "one tile and eight empty places";
  EXPECT_TRUE(recorder.rects.count("t9"));
  gui.click(gui.locate(back, draw), draw);
  EXPECT_EQ(browser.page, 0);

  // Set directly, so that the return to page 0 can only come from setTileItems; four tiles fill
  // one page and leave page 1 out of range.
  browser.page = 1;
  browser.setTileItems(recorder.make(4));
  EXPECT_EQ(browser.page, 0) << "new tiles show their first page";
  browser.setTileItems({});
  EXPECT_EQ(browser.pageCount(), 0);
}

TEST(PagedTileBrowserView, TilesWithEqualNamesOnOnePageHaveTheirOwnButtons) {
  Recorder recorder;
  PagedTileBrowserView browser(3, 3);
  auto items = recorder.make(2, "Blur");
  browser.setTileItems(items);
  std::vector<std::shared_ptr<TileItem>> clicked;
  browser.setCallback([&](std::shared_ptr<TileItem> t) { clicked.push_back(t); });
  GuiDriver gui;
  auto draw = [&] { browser.draw(); };
  gui.frame(draw);
  EXPECT_EQ(recorder.ids.size(), 2u);
  ImVec2 second = recorder.rects["Blur"].GetCenter();  // the last one recorded
  gui.click(second, draw);
  ASSERT_EQ(clicked.size(), 1u);
  // Both tiles are called Blur, so only comparing the pointers shows which one was clicked.
  EXPECT_EQ(clicked[0], items[1]);
}

// The node canvas's effect pages: a name wider than its tile ends in "..." inside it and shows
// whole in the tile's tooltip.
TEST(PagedTileBrowserView, NamesWiderThanTheTileEndInAnEllipsisAndShowWholeInTheTooltip) {
  Recorder recorder;
  PagedTileBrowserView browser(3, 3);
  browser.setWidth(300);
  browser.setTileItems(recorder.make(1, "DancingSquares"));
  GuiDriver gui(ImVec2(400, 600));
  auto draw = [&] { browser.draw(); };
  gui.frame(draw);
  ImRect tileRect = recorder.rects["DancingSquares"];
  const ImDrawList &list = *ImGui::FindWindowByName("Test")->DrawList;
  std::string shown = drawnText(list, tileRect);
  // At least one letter has to stand before the dots; this also keeps the substr lengths below
  // from wrapping around.
  ASSERT_GT(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  // rfind from position 0 can match only at the start, so this asks whether the visible letters
  // are a prefix of the full name.
  EXPECT_EQ(std::string("DancingSquares").rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
  gui.io().MousePos = tileRect.GetCenter();
  gui.frames(2, draw);  // a tooltip lays out in its first frame and shows in its second
  EXPECT_EQ(tooltipText(), "DancingSquares");
}

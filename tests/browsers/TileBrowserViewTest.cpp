/*
 * Draws tile browsers through a scripted ImGui session and checks how tiles are grouped, sized,
 * clicked and labelled. A drawn tile is found through the child window that carries its tile id,
 * so a tile in a closed category shows up as a missing active window. Each test that draws runs
 * two frames before it measures or clicks, since ImGui works out hovering from windows laid out
 * earlier. Expected sizes are computed from the current style and the available width rather than
 * written down.
 */
#include "browsers/TileBrowserView.h"
#include "support/TileNames.h"
#include "support/DrawnText.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

// Without a category the tile is grouped under the empty string, which is the key the tests below
// use for such tiles. A texture of 0 gives a tile without a picture.
std::shared_ptr<TileItem> tile(const std::string &name, const std::string &category = "", uint64_t texture = 0) {
  return std::make_shared<TileItem>(name, texture, 0, nullptr, category, TileItemType_VideoSource, 0);
}

// The child window a tile is drawn in, found by its tile id.
ImGuiWindow *tileWindow(const std::shared_ptr<TileItem> &t) {
  // ImGui keeps windows in this list after they stop being drawn, so a match on the name is not
  // enough. Without the Active test, tiles of a category that has just been closed would still be
  // found.
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (std::string(window->Name).find(t->tileId) != std::string::npos && window->Active) return window;
  return nullptr;
}

} // namespace

TEST(TileBrowserView, GroupsCategoriesLargestFirstAndTilesByName) {
  std::vector<std::shared_ptr<TileItem>> tiles;
  for (int i = 0; i < 2; ++i) tiles.push_back(tile("fire" + std::to_string(i), "Fire"));
  for (const char *name : {"beta", "alpha", "w3", "Alpha", "w1"}) tiles.push_back(tile(name, "Water"));
  for (int i = 0; i < 3; ++i) tiles.push_back(tile("earth" + std::to_string(i), "Earth"));
  TileBrowserView browser(tiles, false);
  // Water has 5 tiles, Earth 3 and Fire 2, though Fire was added first.
  EXPECT_EQ(browser.categories, (std::vector<std::string>{"Water", "Earth", "Fire"}));
  EXPECT_EQ(browser.openCategory, "Water");
  // "alpha" was added before "Alpha" but comes after it, so names that differ only in case have a
  // fixed order too.
  EXPECT_EQ(names(browser.itemsByCategory["Water"]), (std::vector<std::string>{"Alpha", "alpha", "beta", "w1", "w3"}));

  browser.openCategory = "Fire";
  browser.setTileItems({tile("a", "Earth")});
  EXPECT_EQ(browser.openCategory, "Earth") << "new tiles reopen the largest category";
  // An empty list offers no category to choose, so openCategory can name one that has no tiles.
  browser.setTileItems({});
  EXPECT_EQ(browser.openCategory, "Earth") << "no tiles keep the open category";
}

TEST(TileBrowserView, TilesWithEqualNamesHaveTheirOwnIds) {
  auto a = tile("Blur", "Effects"), b = tile("Blur", "Effects");
  // ImGui treats child windows of the same name as one window. Tiles with equal names need
  // different ids in their window names, or a click could not tell them apart.
  EXPECT_NE(a->tileId, b->tileId);
  EXPECT_EQ(a->tileId.size(), 36u);
  TileBrowserView browser({a, b}, true);
  int clicks = 0;
  std::shared_ptr<TileItem> clicked;
  browser.setCallback([&](std::shared_ptr<TileItem> t) {
    ++clicks;
    clicked = t;
  });
  GuiDriver gui;
  auto draw = [&] { browser.draw(); };
  gui.frames(2, draw);
  ImGuiWindow *second = tileWindow(b);
  ASSERT_NE(second, nullptr);
  gui.click(second->Rect().GetCenter(), draw);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clicked, b);
}

TEST(TileBrowserView, TenTilesMakeRowsOfThreeWithTheGridsTileSize) {
  std::vector<std::shared_ptr<TileItem>> tiles;
  for (int i = 0; i < 10; ++i) tiles.push_back(tile("t" + std::to_string(i)));
  TileBrowserView browser(tiles, false);
  GuiDriver gui(ImVec2(400, 800));
  float available = 0;
  gui.frames(2, [&] {
    // The width has to be read inside the frame and before draw(), which moves the cursor on.
    available = ImGui::GetContentRegionAvail().x;
    browser.draw();
  });
  float spacing = ImGui::GetStyle().ItemSpacing.x;
  // Three tiles share a row with two gaps, and 4 units are held back. With 392 available and a
  // spacing of 8, that is (392 - 4 - 16) / 3 = 124 wide and 0.625 * 124 = 77.5 high.
  float w = (available - 4 - 2 * spacing) / 3;
  std::vector<float> rowTops;
  for (auto &t : browser.itemsByCategory[""]) {
    ImGuiWindow *window = tileWindow(t);
    ASSERT_NE(window, nullptr) << t->name;
    EXPECT_NEAR(window->Size.x, w, 1);  // child windows take whole pixels
    EXPECT_NEAR(window->Size.y, 0.625f * w, 1);
    // A tile starts a new row when its top is more than one unit below the last row's, so rounding
    // cannot split a row. This relies on walking the tiles in drawing order.
    if (rowTops.empty() || window->Pos.y > rowTops.back() + 1) rowTops.push_back(window->Pos.y);
  }
  EXPECT_EQ(rowTops.size(), 4u) << "rows of 3, 3, 3 and 1";
  // The tenth tile is alone in the fourth row and must line up with the first column.
  EXPECT_EQ(tileWindow(browser.itemsByCategory[""][9])->Pos.x, tileWindow(browser.itemsByCategory[""][0])->Pos.x);
}

TEST(TileBrowserView, AccordionOpensOneCategoryAndCanCloseAll) {
  TileBrowserView browser({tile("a", "Big"), tile("b", "Big"), tile("c", "Small")}, false);
  GuiDriver gui;
  auto draw = [&] { browser.draw(); };
  gui.frames(2, draw);
  EXPECT_NE(tileWindow(browser.itemsByCategory["Big"][0]), nullptr);
  EXPECT_EQ(tileWindow(browser.itemsByCategory["Small"][0]), nullptr);

  // The header's label carries the browser's id after "##", which ImGui hashes but does not show,
  // so equal categories in two browsers stay apart.
  ImVec2 smallHeader = gui.locate(gui.idOf("Small##" + browser.id), draw);
  gui.click(smallHeader, draw);
  // The click can change openCategory partway through a frame, after the old category's tiles have
  // been drawn. One more full frame brings the active windows in line with it.
  gui.frame(draw);
  EXPECT_EQ(browser.openCategory, "Small");
  EXPECT_EQ(tileWindow(browser.itemsByCategory["Big"][0]), nullptr);
  EXPECT_NE(tileWindow(browser.itemsByCategory["Small"][0]), nullptr);

  // The header is located again because it moved up when the tiles of Big above it disappeared.
  ImVec2 smallAgain = gui.locate(gui.idOf("Small##" + browser.id), draw);
  gui.click(smallAgain, draw);
  gui.frame(draw);
  EXPECT_EQ(browser.openCategory, "");
  EXPECT_EQ(tileWindow(browser.itemsByCategory["Small"][0]), nullptr);
}

TEST(TileBrowserView, FlatOrSingleCategoryDrawsOnePlainGrid) {
  TileBrowserView flat({tile("a", "Big"), tile("b", "Big"), tile("c", "Small")}, true);
  TileBrowserView single({tile("a", "Only")}, false);
  GuiDriver gui;
  gui.frames(2, [&] {
    flat.draw();
    single.draw();
  });
  EXPECT_NE(tileWindow(flat.itemsByCategory["Big"][1]), nullptr);
  EXPECT_EQ(tileWindow(flat.itemsByCategory["Small"][0]), nullptr) << "only the larger category";
  EXPECT_NE(tileWindow(single.itemsByCategory["Only"][0]), nullptr);
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    EXPECT_EQ(std::string(window->Name).find("Only##"), std::string::npos) << "no header";
}

TEST(TileBrowserView, RightClickMenuRunsTheActionWithTheTile) {
  auto target = tile("Glow");
  // The target sorts after Alpha, so an action that was simply handed the first tile would fail
  // the test.
  TileBrowserView browser({tile("Alpha"), target}, false);
  std::vector<std::string> ran;
  browser.setTileActions({{"Delete", [&](std::shared_ptr<TileItem> t) { ran.push_back("Delete " + t->name); }},
                          {"Rename", nullptr}});
  GuiDriver gui;
  auto draw = [&] { browser.draw(); };
  gui.frames(2, draw);
  ImVec2 centre = tileWindow(target)->Rect().GetCenter();
  // Move, press and release each get their own frame, because ImGui detects them as changes from
  // one frame to the next. A context menu opens on the release.
  gui.io().MousePos = centre;
  gui.frame(draw);
  gui.io().MouseDown[1] = true;
  gui.frame(draw);
  gui.io().MouseDown[1] = false;
  gui.frames(2, draw);
  // An empty stack becomes null here, so the assertion below reports it instead of back() being
  // called on an empty vector. The entry gets its window once the popup is drawn, hence the frames
  // after the release.
  ImGuiWindow *popup = ImGui::GetCurrentContext()->OpenPopupStack.empty()
                           ? nullptr
                           : ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
  ASSERT_NE(popup, nullptr) << "the context menu opened";
  // The first menu item sits at the top of the menu.
  gui.click(popup->Pos + ImVec2(20, ImGui::GetStyle().WindowPadding.y + 4), draw);
  EXPECT_EQ(ran, (std::vector<std::string>{"Delete Glow"}));
}

TEST(TileBrowserView, CallbackThatReplacesTheTilesWhileDrawingIsSafe) {
  TileBrowserView browser({tile("a"), tile("b")}, false);
  // This runs while draw() is still going through the old tiles, so draw() must not keep using
  // references into the lists that setTileItems replaces.
  browser.setCallback([&](std::shared_ptr<TileItem>) { browser.setTileItems({tile("c", "New"), tile("d", "Other")}); });
  GuiDriver gui;
  auto draw = [&] { browser.draw(); };
  gui.frames(2, draw);
  gui.click(tileWindow(browser.itemsByCategory[""][0])->Rect().GetCenter(), draw);
  // The two are New and Other; the empty category that held a and b is gone.
  EXPECT_EQ(browser.categories.size(), 2u);
}

// A name wider than its tile (three to a row in a 330-point browser) ends in "..." inside the
// tile, and hovering the tile shows the whole name; a name that fits shows whole, with no
// tooltip. Tiles with and without a picture.
TEST(TileBrowserView, NamesWiderThanTheTileEndInAnEllipsisAndShowWholeInTheTooltip) {
  for (uint64_t texture : {0, 7}) {
    SCOPED_TRACE(texture ? "picture tile" : "plain tile");
    auto strand = tile("Accretion->HSB->Blend", "", texture), scene = tile("StrangeScreens", "", texture),
         blur = tile("Blur", "", texture);
    TileBrowserView browser({strand, scene, blur}, true);
    GuiDriver gui(ImVec2(330, 400));
    auto draw = [&] { browser.draw(); };
    gui.frames(2, draw);
    for (const auto &cut : {strand, scene}) {
      ImGuiWindow *window = tileWindow(cut);
      ASSERT_NE(window, nullptr);
      std::string shown = drawnText(*window->DrawList, window->Rect());
      // Keeps the subtraction below from wrapping around and demands at least one letter before
      // the dots.
      ASSERT_GT(shown.size(), 3u);
      EXPECT_EQ(shown.substr(shown.size() - 3), "...") << shown;
      // rfind from position 0 is a prefix test: if "Strange..." is shown, "Strange" must begin
      // "StrangeScreens".
      EXPECT_EQ(cut->name.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown << " starts the name";
      // Reads the text again without the tile's bounds; equal results mean that nothing was drawn
      // outside and merely clipped.
      EXPECT_EQ(drawnText(*window->DrawList), shown) << "no glyph past the tile's edge";
      gui.io().MousePos = window->Rect().GetCenter();
      gui.frames(2, draw);  // a tooltip lays out in its first frame and shows in its second
      EXPECT_EQ(tooltipText(), cut->name);
    }
    ImGuiWindow *whole = tileWindow(blur);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(drawnText(*whole->DrawList, whole->Rect()), "Blur");
    // The mouse comes straight from a shortened tile whose tooltip was showing, so this also
    // checks that the tooltip goes away.
    gui.io().MousePos = whole->Rect().GetCenter();
    gui.frames(2, draw);
    EXPECT_EQ(tooltipText(), "");
  }
}

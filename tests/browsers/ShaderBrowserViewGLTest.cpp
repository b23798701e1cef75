/*
 * Checks the effect browser and its node canvas counterpart against the shader catalogue: the list
 * behind each tab, favorites, search, dragging and a tab bar too narrow for its tabs. The
 * catalogue and the favorite types live in shared services, and the views take them over in setup;
 * a heart click or a changed query takes effect in the next update. Tests that use the mouse
 * therefore draw some frames first, so that tiles have windows to aim at, and draw or update again
 * before they look at the result.
 */
#include "browsers/DragPayloads.h"
#include "browsers/NodeShaderBrowserView.h"
#include "browsers/ShaderBrowserView.h"
#include "graph/ShaderChainerService.h"
#include "params/ParameterService.h"
#include "support/TileNames.h"
#include "support/GraphGLTest.h"
#include "support/DrawnText.h"
#include "support/GuiDriver.h"
#include "widgets/Colors.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

// Keeps the order of the list, so comparing two results checks order as well as content.
std::vector<std::string> names(const std::vector<std::shared_ptr<AvailableShader>> &shaders) {
  std::vector<std::string> result;
  for (auto &s : shaders) result.push_back(s->name);
  return result;
}

size_t tileCount(const TileBrowserView &browser) {
  size_t count = 0;
  for (auto &[category, tiles] : browser.itemsByCategory) count += tiles.size();
  return count;
}

// ImGui keeps windows that are no longer drawn, so a name match alone could return a tile of a tab
// left earlier. The id is searched for within the name because a child window's name also contains
// its parent's. Null means the tile is not being drawn.
ImGuiWindow *tileWindow(const std::shared_ptr<TileItem> &t) {
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (std::string(window->Name).find(t->tileId) != std::string::npos && window->Active) return window;
  return nullptr;
}

// The tab bar drawn in the last frame.
ImGuiTabBar *shownTabBar() {
  // The pool can have empty slots and keeps bars that are no longer drawn, hence the null test and
  // the frame test; FrameCount - 1 accepts a bar seen in this frame or the one before.
  ImGuiContext &g = *GImGui;
  for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
    if (ImGuiTabBar *bar = g.TabBars.TryGetMapData(i); bar && bar->PrevFrameVisible >= g.FrameCount - 1) return bar;
  return nullptr;
}

} // namespace

class ShaderBrowserViewGL : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    // The service is shared between tests: a favorite left over from another would add a "My
    // Favorites" category where the first test expects the defaults alone.
    ParameterService::getService()->favoriteShaderTypes.clear();
  }
};

TEST_F(ShaderBrowserViewGL, TabsHoldTheCatalogueListsAndFavoritesFollowTheHearts) {
  ShaderChainerService *chainer = ShaderChainerService::getService();
  ShaderBrowserView view;
  view.setup();
  // Pairs each tab's browser with the catalogue list it has to show. The raw pointers are used
  // only before setup runs again.
  const std::pair<TileBrowserView *, const std::vector<std::shared_ptr<AvailableShader>> *> tabs[] = {
      {view.basicBrowser.get(), &chainer->basicShaders},   {view.filterBrowser.get(), &chainer->filterShaders},
      {view.glitchBrowser.get(), &chainer->glitchShaders}, {view.transformBrowser.get(), &chainer->transformShaders},
      {view.mixBrowser.get(), &chainer->mixShaders},       {view.maskBrowser.get(), &chainer->maskShaders}};
  for (auto &[browser, list] : tabs) {
    EXPECT_EQ(tileCount(*browser), list->size());
    EXPECT_EQ(browser->categories, std::vector<std::string>{""}) << "one plain grid";
  }
  EXPECT_EQ(view.favoritesBrowser->categories, std::vector<std::string>{"Default Favorites"});
  EXPECT_EQ(tileCount(*view.favoritesBrowser), chainer->defaultFavoriteShaders.size());

  // A type the catalogue does not know is skipped; a known one joins "My Favorites".
  ParameterService::getService()->favoriteShaderTypes = {999, chainer->basicShaders[0]->type};
  // The favorites were changed behind the view's back, so setup has to read them again.
  view.setup();
  EXPECT_EQ(names(view.favoritesBrowser->itemsByCategory["My Favorites"]),
            std::vector<std::string>{chainer->basicShaders[0]->name});

  // A click on a heart while the browser draws: the rebuild waits for the next update.
  ParameterService::getService()->favoriteShaderTypes.clear();
  view.setup();
  // Tab 4 shows transformBrowser; its tiles need drawn frames before tileWindow can find one.
  view.setSelectedTab(4);
  GuiDriver gui(ImVec2(500, 900));
  auto draw = [&] { view.draw(); };
  gui.frames(3, draw);
  auto target = view.transformBrowser->itemsByCategory[""][0];
  ImGuiWindow *tile = tileWindow(target);
  ASSERT_NE(tile, nullptr);
  TileBrowserView *before = view.transformBrowser.get();
  // The heart is near the tile's top right corner, 16 pixels in and 12 down; a click there toggles
  // the favorite.
  gui.click(ImVec2(tile->Pos.x + tile->Size.x - 16, tile->Pos.y + 12), draw);
  EXPECT_TRUE(ParameterService::getService()->isFavoriteShader(target->shaderType));
  // The click is handled during draw, where replacing the browser would pull its tiles away in the
  // middle of the frame.
  EXPECT_EQ(view.transformBrowser.get(), before) << "not rebuilt while drawing";
  view.update();
  EXPECT_EQ(names(view.favoritesBrowser->itemsByCategory["My Favorites"]), std::vector<std::string>{target->name});
  EXPECT_EQ(view.selectedTab, 0) << "back to Favorites";
}

TEST_F(ShaderBrowserViewGL, SearchIgnoresCaseAndFindsTheMiddleOfNames) {
  ShaderChainerService *chainer = ShaderChainerService::getService();
  ShaderBrowserView view;
  view.setup();
  // Each predicate restates the expected rule without using the view's own search: "lu" has to
  // match inside "Blur", and the empty query matches everything.
  struct Case {
    std::string query;
    std::function<bool(const std::string &)> matches;
  } cases[] = {
      {"", [](const std::string &) { return true; }},
      {"BLUR", [](const std::string &n) { return n.find("Blur") != std::string::npos || n.find("blur") != std::string::npos; }},
      {"lu", [](const std::string &n) { return n.find("lu") != std::string::npos || n.find("Lu") != std::string::npos || n.find("LU") != std::string::npos; }},
      {"zzzz", [](const std::string &) { return false; }},
  };
  for (const Case &c : cases) {
    view.searchQuery = c.query;
    // update takes the flag as its signal and clears it, so it is raised again for each query.
    view.searchChanged = true;
    view.update();
    EXPECT_FALSE(view.searchChanged);
    std::vector<std::string> expected;
    for (auto &shader : chainer->allAvailableShaders)
      if (c.matches(shader->name)) expected.push_back(shader->name);
    EXPECT_EQ(names(view.resultTiles), expected) << c.query;
  }
  // These are the results of the last query, "zzzz". A catalogue with entries shows that they are
  // empty because nothing matched.
  EXPECT_TRUE(view.resultTiles.empty());
  EXPECT_FALSE(names(chainer->allAvailableShaders).empty());
}

TEST_F(ShaderBrowserViewGL, DraggingAnEffectTileCarriesItsShaderType) {
  ShaderBrowserView view;
  view.setup();
  view.setSelectedTab(1);
  GuiDriver gui(ImVec2(500, 900));
  auto draw = [&] { view.draw(); };
  gui.frames(3, draw);
  auto target = view.basicBrowser->itemsByCategory[""][1];
  ImGuiWindow *tile = tileWindow(target);
  ASSERT_NE(tile, nullptr);
  ImVec2 from = tile->Rect().GetCenter();
  gui.io().MousePos = from;
  // A frame with the pointer at rest lets ImGui register the hovered tile before the button goes
  // down.
  gui.frame(draw);
  gui.io().MouseDown[0] = true;
  // Stays at -2 if no frame of the drag had a payload.
  int type = -2;
  std::string payloadType;
  // The first step moves (20, 10), about 22 pixels, well past ImGui's default drag threshold of 6.
  for (int step = 1; step <= 5; ++step) {
    gui.io().MousePos = from + ImVec2(20.0f * step, 10.0f * step);
    // The payload is copied while the button is held, because ImGui drops it after the release.
    gui.frame([&] {
      draw();
      if (const ImGuiPayload *payload = ImGui::GetDragDropPayload()) {
        payloadType = payload->DataType;
        type = DragPayloads::payloadShaderType(payload);
      }
    });
  }
  gui.io().MouseDown[0] = false;
  gui.frame(draw);
  EXPECT_EQ(payloadType, "NewShader");
  EXPECT_EQ(type, target->shaderType);
}

TEST_F(ShaderBrowserViewGL, NodeBrowserPagesFollowTheNodeListsAndButtons) {
  ShaderChainerService *chainer = ShaderChainerService::getService();
  NodeShaderBrowserView view;
  view.setup();
  EXPECT_EQ(view.pageLabels[3], "Size");
  EXPECT_EQ(names(view.transformBrowser->items), names(chainer->nodeTransformShaders));
  EXPECT_EQ(names(view.maskBrowser->items), names(chainer->nodeMaskShaders));

  GuiDriver gui(ImVec2(600, 600));
  auto draw = [&] { view.draw(); };
  gui.frame(draw);
  gui.click(gui.locate(gui.idOf("Size"), draw), draw);
  EXPECT_EQ(view.selectedPage, 3);

  std::shared_ptr<TileItem> clicked;
  view.setCallback([&](std::shared_ptr<TileItem> t) { clicked = t; });
  auto first = view.transformBrowser->items[0];
  // ImGui builds an id from "###" onward only, so the button is found by tileId whatever label
  // stands before it.
  gui.click(gui.locate(gui.idOf("###" + first->tileId), draw), draw);
  EXPECT_EQ(clicked, first);
  view.setup();
  EXPECT_FALSE(view.transformBrowser->callback) << "the canvas installs its callback again after setup";
  EXPECT_EQ(view.selectedPage, 3);
}

// In a narrow column the seven tabs do not fit. The bar's arrow walks the selection to the last
// tab and brings it whole into view, the list button picks any tab, a tab set from outside is
// selected too, and the selected tab carries the accent line over its label alone.
TEST_F(ShaderBrowserViewGL, EveryTabCanBeBroughtWholeIntoViewAndTheSelectedOneIsMarked) {
  ShaderBrowserView view;
  view.setup();
  GuiDriver gui(ImVec2(300, 700));
  auto draw = [&] { view.draw(); };
  gui.frames(3, draw);
  ImGuiTabBar *bar = shownTabBar();
  ASSERT_NE(bar, nullptr);
  // ImGui refills a window's draw list in place each frame, so this reference shows the latest
  // frame throughout the test.
  const ImDrawList &list = *ImGui::FindWindowByName("Test")->DrawList;
  auto inView = [&] { return drawnText(list, bar->BarRect); };
  ASSERT_EQ(inView().find("Mask"), std::string::npos) << "the last tab starts out of view";

  // The bar's own buttons have ids seeded with the bar's id, so the id is hashed here from that
  // seed.
  ImVec2 next = gui.locate(ImHashStr("##>", 0, bar->ID), draw);
  // Seven tabs need at most six steps; the limit of ten ends the loop if the arrow stops moving
  // the selection.
  for (int i = 0; i < 10 && view.selectedTab != 6; ++i) gui.click(next, draw);
  gui.frames(30, draw);  // the bar glides to the tab
  EXPECT_EQ(view.selectedTab, 6);
  EXPECT_NE(inView().find("Mask"), std::string::npos) << inView();
  EXPECT_NE(tileWindow(view.maskBrowser->itemsByCategory[""][0]), nullptr) << "the Mask tiles show";

  gui.click(gui.locate(ImHashStr("##v", 0, bar->ID), draw), draw);
  gui.choose(1, draw);
  gui.frames(30, draw);
  EXPECT_EQ(view.selectedTab, 1);
  EXPECT_NE(inView().find("Basic"), std::string::npos) << inView();

  view.setSelectedTab(5);
  gui.frames(30, draw);
  EXPECT_EQ(view.selectedTab, 5);
  ImU32 accent = ImGui::GetColorU32(Colors::AccentColor);
  // Starts inside out, so the first vertex added sets both corners. Without any accent vertex it
  // stays that way, which the assertion below detects.
  ImRect mark(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
  for (const ImDrawVert &vertex : list.VtxBuffer)
    if (vertex.col == accent) mark.Add(vertex.pos);
  ASSERT_LT(mark.Min.x, mark.Max.x) << "an accent mark";
  // Reads the text in the mark's horizontal span over the bar's full height: a line too short
  // would cut "Mix", and one too long would take in letters of a neighbour.
  EXPECT_EQ(drawnText(list, ImRect(mark.Min.x, bar->BarRect.Min.y, mark.Max.x, bar->BarRect.Max.y)), "Mix");
}

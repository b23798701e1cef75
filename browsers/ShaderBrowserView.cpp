/*
 * Turns the shader catalogue into tiles for seven tabs and a search result list. A favourites
 * change only raises needsSetup and an edited query only raises searchChanged; update() acts on
 * both flags, so it has to run regularly alongside draw(). draw() puts the search field and its
 * hits first, then the tabs unless the section is collapsed. Tab numbers mean the same in
 * TabLabels, selectedTab and browserForTab().
 */
#include "browsers/ShaderBrowserView.h"

#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "core/Uuid.h"
#include "browsers/DragPayloads.h"
#include "browsers/SearchMatch.h"
#include "graph/AvailableShader.h"
#include "graph/ShaderChainerService.h"
#include "params/ParameterService.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <imgui_internal.h>
#include <cctype>

namespace {
// The position is the tab number that browserForTab() switches on, so a new or moved label needs
// the same change there.
const char *TabLabels[] = {"Favorites", "Basic", "Filter", "Glitch", "Transform", "Mix", "Mask"};
} // namespace

std::shared_ptr<TileItem> tileItemForShader(std::shared_ptr<AvailableShader> shader) {
  // Without a preview the texture id is 0, which PagedTileBrowserView draws as a plain button.
  uint64_t texture = shader->preview ? shader->preview->getId() : 0;
  return std::make_shared<TileItem>(shader->name, texture, 0, DragPayloads::shaderDragAction(shader), "",
                                    TileItemType_Shader, shader->type);
}

ShaderBrowserView::ShaderBrowserView()
    : browserId(generateUuid()), resultsBrowser(std::make_unique<TileBrowserView>(resultTiles, false)) {
  subscription = ParameterService::getService()->subscribe([this] { needsSetup = true; });
}

// The subscribed callback captures this, so it must not outlive the view.
ShaderBrowserView::~ShaderBrowserView() { ParameterService::getService()->unsubscribe(subscription); }

std::vector<std::shared_ptr<TileItem>> ShaderBrowserView::tileItemsForShaders(
    const std::vector<std::shared_ptr<AvailableShader>> &shaders, const std::string &category) {
  std::vector<std::shared_ptr<TileItem>> tiles;
  for (const auto &shader : shaders) {
    if (!shader) {
      logMessage("Null shader in config, discarding");
      continue;
    }
    auto tile = tileItemForShader(shader);
    if (!category.empty()) tile->category = category;
    tiles.push_back(tile);
  }
  return tiles;
}

void ShaderBrowserView::setup() {
  ShaderChainerService *chainer = ShaderChainerService::getService();
  // resultTiles is carried over, so the hits of a running search survive a rebuild after a
  // favourite change.
  resultsBrowser = std::make_unique<TileBrowserView>(resultTiles, false);
  auto tab = [](const std::vector<std::shared_ptr<AvailableShader>> &list) {
    return std::make_unique<TileBrowserView>(tileItemsForShaders(list, ""), false);
  };
  basicBrowser = tab(chainer->basicShaders);
  filterBrowser = tab(chainer->filterShaders);
  glitchBrowser = tab(chainer->glitchShaders);
  transformBrowser = tab(chainer->transformShaders);
  mixBrowser = tab(chainer->mixShaders);
  maskBrowser = tab(chainer->maskShaders);
  // The user's own favourites come before the defaults. The two categories keep them apart, and an
  // effect in both lists gets a tile in each.
  auto favorites = tileItemsForShaders(chainer->favoriteShaders(), "My Favorites");
  auto defaults = tileItemsForShaders(chainer->defaultFavoriteShaders, "Default Favorites");
  favorites.insert(favorites.end(), defaults.begin(), defaults.end());
  favoritesBrowser = std::make_unique<TileBrowserView>(favorites, false);
  selectedTab = 0;
  needsSetup = false;
}

void ShaderBrowserView::update() {
  // Comes before the search step because setup() replaces resultsBrowser, which then has to
  // receive the new hits.
  if (needsSetup) setup();
  if (!searchChanged) return;
  resultTiles.clear();
  // An empty query matches every shader, but drawSearch() returns before showing those tiles.
  for (const auto &shader : ShaderChainerService::getService()->allAvailableShaders)
    if (shader && matchesSearch(searchQuery, shader->name))
      resultTiles.push_back(tileItemForShader(shader));
  resultsBrowser->setTileItems(resultTiles);
  searchChanged = false;
}

void ShaderBrowserView::drawSearch() {
  // The search bar gets the query and the flag to change; update() turns them into tiles, so new
  // hits appear after its next run.
  CommonViews::SearchBar("Effects", "Search Effects", effectsCollapsed, searchQuery, &searchChanged,
                         "ShaderSearchClear");
  if (searchQuery.empty()) return;
  if (!resultTiles.empty()) {
    resultsBrowser->draw();
    return;
  }
  drawNoSearchResults();
}

TileBrowserView *ShaderBrowserView::browserForTab(int tab) {
  switch (tab) {
  case 0: return favoritesBrowser.get();
  case 1: return basicBrowser.get();
  case 2: return filterBrowser.get();
  case 3: return glitchBrowser.get();
  case 4: return transformBrowser.get();
  case 5: return mixBrowser.get();
  case 6: return maskBrowser.get();
  default: return nullptr;
  }
}

void ShaderBrowserView::draw() {
  drawSearch();
  // A null pointer counts as expanded. Returning here also leaves namedEffectTab untouched, so a
  // requested tab waits until the section is open.
  if (effectsCollapsed != nullptr && *effectsCollapsed) return;
  std::vector<std::string> labels;
  // ImGui hides what follows "##" but uses it for the widget's id, so two of these browsers can
  // show equal labels without clashing.
  for (const char *label : TabLabels) labels.push_back(formatString("%s##%s", label, browserId.c_str()));
  // Asked for anew in each frame the tutorial shows its step.
  std::string named;
  // The swap takes the name and leaves an empty string behind, so one request reveals a tab once.
  std::swap(named, LayoutStateService::getService()->namedEffectTab);
  auto found = std::find(std::begin(TabLabels), std::end(TabLabels), named);
  // "Glitch" gives 3; a name that is not a tab label gives -1, meaning no tab is to be revealed.
  int reveal = found == std::end(TabLabels) ? -1 : int(found - std::begin(TabLabels));
  CommonViews::Tabs(formatString("%s##%s", "VideoSourceBrowser", browserId.c_str()), labels, selectedTab,
                    [this](int tab) {
                      ImGui::BeginChild("##selectedBrowser",
                                        ImVec2(ImGui::GetWindowWidth() - 20, ImGui::GetWindowHeight() - 80), false,
                                        ImGuiWindowFlags_AlwaysVerticalScrollbar);
                      // Null before the first setup(), when the tab area simply stays empty.
                      if (TileBrowserView *browser = browserForTab(tab)) browser->draw();
                      ImGui::EndChild();
                    },
                    reveal);
}

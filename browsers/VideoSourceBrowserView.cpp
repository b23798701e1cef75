/*
 * Sorts the catalogue of video sources into tile lists for the tabs and keeps them current. setup
 * subscribes to the source and library events, and both lead to refreshSources, which rebuilds the
 * lists. One tileBrowser serves the first three tabs and is refilled when shownTab differs from
 * the tab being drawn, while local files and search results have browsers of their own. The search
 * query and its changed flag live in LayoutStateService: drawSearch hands them to the search bar,
 * and update rebuilds the results from them.
 */
#include "browsers/VideoSourceBrowserView.h"

#include "core/LayoutStateService.h"
#include "browsers/DragPayloads.h"
#include "browsers/SearchMatch.h"
#include "online/LibraryService.h"
#include "sources/AvailableVideoSource.h"
#include "sources/AvailableVideoSourceShader.h"
#include "sources/VideoSourceService.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <cctype>
#include <imgui.h>

namespace {
// Picks the entries for "Scenes"; refreshSources tries the rejected types as webcam or playlist
// and then as library entries.
bool isSceneType(int type) {
  switch (type) {
  case VideoSourceTypeIcon:
  case VideoSourceTypeShader:
  case VideoSourceTypeText:
  case VideoSourceTypeTypewriter:
  case VideoSourceTypeScrollingText:
  case 9: return true;
  default: return false;
  }
}
} // namespace

VideoSourceBrowserView::VideoSourceBrowserView() : tileBrowser({}, false), resultsBrowser({}, true) {}

// Both subscriptions hold lambdas that capture this, so they must end with the object. Without a
// setup call there is nothing to remove.
VideoSourceBrowserView::~VideoSourceBrowserView() {
  if (subscribed) {
    VideoSourceService::getService()->unsubscribeFromAvailableVideoSourceUpdates(subscription);
    LibraryService::getService()->libraryChangedEvent.remove(this, OF_EVENT_ORDER_AFTER_APP);
  }
}

// The tile type is fixed to VideoSource, so these tiles get neither a heart nor a download state,
// even when a search result is a library entry.
std::shared_ptr<TileItem> VideoSourceBrowserView::sourceTileItem(const std::shared_ptr<AvailableVideoSource> &entry,
                                                                 const std::string &category,
                                                                 std::function<void(std::string)> dragAction) {
  int shaderType = 0;
  if (entry->type() == VideoSourceTypeShader)
    if (auto generator = std::dynamic_pointer_cast<AvailableVideoSourceShader>(entry))
      if (generator->shaderSourceType >= 0 && generator->shaderSourceType < ShaderSourceTypeCount)
        shaderType = shaderTypeForShaderSourceType(generator->shaderSourceType);
  // Texture 0 makes the browser draw a plain button with the name.
  uint64_t texture = entry->preview ? entry->preview->getId() : 0;
  return std::make_shared<TileItem>(entry->name, texture, 0, std::move(dragAction), category,
                                    TileItemType_VideoSource, shaderType);
}

// The category comes from the library file, not from the catalogue entry. refreshSources relies on
// the null result to leave out entries that fit no tab.
std::shared_ptr<LibraryTileItem> VideoSourceBrowserView::libraryTileItem(
    const std::shared_ptr<AvailableVideoSource> &entry, std::function<void(std::string)> dragAction) {
  auto library = std::dynamic_pointer_cast<AvailableVideoSourceLibrary>(entry);
  if (!library || !library->libraryFile) return nullptr;
  uint64_t texture = entry->preview ? entry->preview->getId() : 0;
  return std::make_shared<LibraryTileItem>(entry->name, texture, 0, library->libraryFile, std::move(dragAction),
                                           library->libraryFile->category);
}

template <typename Tile>
void VideoSourceBrowserView::sortByCategoryFrequency(std::vector<std::shared_ptr<Tile>> &tiles,
                                                     const std::map<std::string, int> &counts) {
  auto count = [&](const std::string &category) {
    auto found = counts.find(category);
    // A category missing from counts ranks as 0, behind those that were counted.
    return found == counts.end() ? 0 : found->second;
  };
  // With counts of 5 for B and 2 for A and C, the order is B, A, C. Comparing the category before
  // the name keeps the tiles of equally frequent categories together.
  std::sort(tiles.begin(), tiles.end(), [&](const auto &a, const auto &b) {
    int countA = count(a->category), countB = count(b->category);
    if (countA != countB) return countA > countB;
    if (a->category != b->category) return a->category < b->category;
    return a->name < b->name;
  });
}

// The template is defined in this source file, so other files can link only against the two tile
// types instantiated here.
template void VideoSourceBrowserView::sortByCategoryFrequency(std::vector<std::shared_ptr<TileItem>> &,
                                                              const std::map<std::string, int> &);
template void VideoSourceBrowserView::sortByCategoryFrequency(std::vector<std::shared_ptr<LibraryTileItem>> &,
                                                              const std::map<std::string, int> &);

// Can be called again: the old subscriptions are dropped before new ones are added, so a change
// does not trigger several refreshes. The direct refresh at the end fills the tabs without waiting
// for the first event.
void VideoSourceBrowserView::setup() {
  VideoSourceService *sources = VideoSourceService::getService();
  if (subscribed) sources->unsubscribeFromAvailableVideoSourceUpdates(subscription);
  subscription = sources->subscribeToAvailableVideoSourceUpdates([this] { refreshSources(); });
  LibraryService *library = LibraryService::getService();
  library->libraryChangedEvent.remove(this, OF_EVENT_ORDER_AFTER_APP);
  library->libraryChangedEvent.add(this, [this] { refreshSources(); }, OF_EVENT_ORDER_AFTER_APP);
  subscribed = true;
  refreshSources();
  resultsBrowser = TileBrowserView(resultTiles, true);
}

void VideoSourceBrowserView::refreshSources() {
  sceneTiles.clear();
  libraryTiles.clear();
  webcamTiles.clear();
  for (const auto &entry : VideoSourceService::getService()->availableVideoSources()) {
    // Has to happen before the tile is made, because the tile stores the texture number it finds
    // at that moment.
    if (!entry->previewReady) entry->generatePreview();
    int type = entry->type();
    auto drag = DragPayloads::videoSourceDragAction(entry, DragPayloads::SourceTooltip::NameAndPreview);
    if (isSceneType(type))
      sceneTiles.push_back(sourceTileItem(entry, entry->category, drag));
    else if (type == VideoSourceTypeWebcam || type == VideoSourceTypePlaylist)
      webcamTiles.push_back(sourceTileItem(entry, entry->category, drag));
    else if (auto tile = libraryTileItem(entry, drag))
      libraryTiles.push_back(tile);
  }
  // Only scene tiles are counted. setTileItems later orders categories by their own size, so the
  // order made here settles ties between equally large ones.
  std::map<std::string, int> counts;
  for (const auto &tile : sceneTiles) counts[tile->category]++;
  sortByCategoryFrequency(sceneTiles, counts);
  sortByCategoryFrequency(libraryTiles, counts);
  std::sort(webcamTiles.begin(), webcamTiles.end(), [](const auto &a, const auto &b) { return a->name < b->name; });
  // The new browser has a new id and neither callback nor tile actions; any set on the old one are
  // gone after a refresh.
  tileBrowser = TileBrowserView(sceneTiles, false);
  // The selected tab may be another than "Scenes", so the next drawTab has to load its tiles.
  shownTab = -1;
  fileBrowser.reopenLibraryFolder();
}

// The file browser is stepped on each call, even when the query is unchanged. The flag is cleared
// only after the results have been rebuilt.
void VideoSourceBrowserView::update() {
  fileBrowser.update();
  LayoutStateService *layout = LayoutStateService::getService();
  if (!layout->sourceSearchChanged) return;
  resultTiles.clear();
  for (const auto &entry : VideoSourceService::getService()->availableVideoSources())
    if (matchesSearch(layout->sourceSearchQuery, entry->name))
      resultTiles.push_back(sourceTileItem(
          entry, "Results", DragPayloads::videoSourceDragAction(entry, DragPayloads::SourceTooltip::Name)));
  resultsBrowser.setTileItems(resultTiles);
  layout->sourceSearchChanged = false;
}

void VideoSourceBrowserView::drawSearch() {
  LayoutStateService *layout = LayoutStateService::getService();
  CommonViews::SearchBar("Sources", "Search Sources", sourcesCollapsed, layout->sourceSearchQuery,
                         &layout->sourceSearchChanged, "SourceSearchClear");
  if (layout->sourceSearchQuery.empty()) return;
  if (!resultTiles.empty()) {
    resultsBrowser.draw();
    return;
  }
  drawNoSearchResults();
}

// The search part comes first, so results stay visible while the tabs are collapsed. A null
// sourcesCollapsed counts as expanded.
void VideoSourceBrowserView::draw() {
  drawSearch();
  if (sourcesCollapsed != nullptr && *sourcesCollapsed) return;
  CommonViews::Tabs("VideoSourceBrowser", {"Scenes", "Webcam", "Library", "Local Files"}, selectedTab,
                    [this](int tab) { drawTab(tab); });
}

void VideoSourceBrowserView::drawTab(int tab) {
  ImGui::BeginChild("VideoSourceBrowserInner", ImGui::GetContentRegionAvail(), false,
                    ImGuiWindowFlags_AlwaysVerticalScrollbar);
  // Returns without touching shownTab, so going from "Scenes" to "Local Files" and back keeps the
  // open category. EndChild is needed on this path too, as ImGui wants it after each BeginChild.
  if (tab == 3) {
    fileBrowser.draw();
    ImGui::EndChild();
    return;
  }
  // Loads tiles only on a change of tab, since setTileItems would otherwise reopen the largest
  // category on each frame.
  if (tab != shownTab) {
    if (tab == 0) tileBrowser.setTileItems(sceneTiles);
    if (tab == 1) tileBrowser.setTileItems(webcamTiles);
    // The iterator pair builds a new vector, converting each LibraryTileItem pointer to a TileItem
    // pointer; the two vector types do not convert directly.
    if (tab == 2) tileBrowser.setTileItems({libraryTiles.begin(), libraryTiles.end()});
    shownTab = tab;
  }
  tileBrowser.draw();
  ImGui::EndChild();
}

// Only sets state; the folder shows when draw next runs with the tabs expanded.
void VideoSourceBrowserView::openLocalFolder(const std::string &path) {
  fileBrowser.setDirectory(path);
  selectedTab = 3;
}

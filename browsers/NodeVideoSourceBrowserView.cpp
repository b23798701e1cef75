/*
 * Sorts the catalogue of VideoSourceService into three lists of tiles and hands each list to its
 * own paged browser. setup() makes the browsers and registers two listeners, one for catalogue
 * updates and one for library changes; both run refreshSources(), which rebuilds all three lists
 * from scratch. draw() shows the page picked in the button row.
 */
#include "browsers/NodeVideoSourceBrowserView.h"

#include "browsers/DragPayloads.h"
#include "browsers/PageButtons.h"
#include "browsers/VideoSourceBrowserView.h"
#include "online/LibraryService.h"
#include "sources/AvailableVideoSource.h"
#include "sources/VideoSourceService.h"

#include <algorithm>
#include <imgui.h>
#include <map>

NodeVideoSourceBrowserView::~NodeVideoSourceBrowserView() {
  // Both listeners capture this, so they must be gone before the object is. Without a setup()
  // there is nothing to remove.
  if (subscribed) {
    VideoSourceService::getService()->unsubscribeFromAvailableVideoSourceUpdates(subscription);
    LibraryService::getService()->libraryChangedEvent.remove(this, OF_EVENT_ORDER_AFTER_APP);
  }
}

void NodeVideoSourceBrowserView::setup() {
  for (auto *page : {&sceneBrowser, &webcamBrowser, &libraryBrowser}) {
    *page = std::make_unique<PagedTileBrowserView>(3, 3);
    (*page)->setWidth(width);
    (*page)->rowIndent = rowIndent;
  }
  VideoSourceService *sources = VideoSourceService::getService();
  // A repeated setup() drops the old subscription first; otherwise one update would refresh twice
  // and the first handle would be lost.
  if (subscribed) sources->unsubscribeFromAvailableVideoSourceUpdates(subscription);
  subscription = sources->subscribeToAvailableVideoSourceUpdates([this] { refreshSources(); });
  LibraryService *library = LibraryService::getService();
  // Removing before adding keeps a single listener here too. The event order passed to remove is
  // the one used in add.
  library->libraryChangedEvent.remove(this, OF_EVENT_ORDER_AFTER_APP);
  library->libraryChangedEvent.add(this, [this] { refreshSources(); }, OF_EVENT_ORDER_AFTER_APP);
  subscribed = true;
  refreshSources();
}

void NodeVideoSourceBrowserView::refreshSources() {
  sceneTiles.clear();
  libraryTiles.clear();
  webcamTiles.clear();
  for (const auto &entry : VideoSourceService::getService()->availableVideoSources()) {
    // Entries with a finished preview are left alone, so frequent refreshes do not generate it
    // again.
    if (!entry->previewReady) entry->generatePreview();
    auto drag = DragPayloads::videoSourceDragAction(entry, DragPayloads::SourceTooltip::ScopedName);
    switch (entry->type()) {
    case VideoSourceTypeIcon:
    case VideoSourceTypeShader:
    case VideoSourceTypeText:
    case 9: sceneTiles.push_back(VideoSourceBrowserView::sourceTileItem(entry, entry->category, drag)); break;
    case VideoSourceTypeWebcam:
      webcamTiles.push_back(VideoSourceBrowserView::sourceTileItem(entry, entry->category, drag));
      break;
    case VideoSourceTypeLibrary:
      // An entry for which no library tile can be made gives null and is left out.
      if (auto tile = VideoSourceBrowserView::libraryTileItem(entry, drag)) libraryTiles.push_back(tile);
      break;
    // Typewriter, scrolling text and the playlist are offered by the main source browser only.
    default: break;
    }
  }
  // Tiles per category: three scenes in "A" and one in "B" give A = 3 and B = 1.
  std::map<std::string, int> counts;
  for (const auto &tile : sceneTiles) counts[tile->category]++;
  VideoSourceBrowserView::sortByCategoryFrequency(sceneTiles, counts);
  VideoSourceBrowserView::sortByCategoryFrequency(libraryTiles, counts);
  std::sort(webcamTiles.begin(), webcamTiles.end(), [](const auto &a, const auto &b) { return a->name < b->name; });
  // The lists can be filled before setup() has made the pages; the three are made together, so one
  // test covers them.
  if (!sceneBrowser) return;
  sceneBrowser->setTileItems(sceneTiles);
  webcamBrowser->setTileItems(webcamTiles);
  // A vector of LibraryTileItem pointers does not convert to one of TileItem pointers, so a new
  // one is built element by element.
  libraryBrowser->setTileItems({libraryTiles.begin(), libraryTiles.end()});
}

void NodeVideoSourceBrowserView::draw() {
  selectedPage = drawPageButtons(pageLabels, selectedPage, width, rowIndent);
  ImGui::Spacing();
  PagedTileBrowserView *pages[] = {sceneBrowser.get(), webcamBrowser.get(), libraryBrowser.get()};
  if (selectedPage >= 0 && selectedPage < 3 && pages[selectedPage]) pages[selectedPage]->draw();
  ImGui::NewLine();
}

void NodeVideoSourceBrowserView::setCallback(std::function<void(std::shared_ptr<TileItem>)> callback) {
  for (auto *page : {sceneBrowser.get(), webcamBrowser.get(), libraryBrowser.get()})
    if (page) page->setCallback(callback);
}

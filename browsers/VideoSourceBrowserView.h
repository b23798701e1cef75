#pragma once
#include "browsers/FileBrowserView.h"
#include "browsers/LibraryTileItem.h"
#include "browsers/TileBrowserView.h"
#include "observable/subject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AvailableVideoSource;

// The "Sources" section of the browser column: a search field over the tabs "Scenes",
// "Webcam", "Library" and "Local Files".
class VideoSourceBrowserView {
public:
  VideoSourceBrowserView();
  ~VideoSourceBrowserView();
  VideoSourceBrowserView(const VideoSourceBrowserView &) = delete;
  VideoSourceBrowserView &operator=(const VideoSourceBrowserView &) = delete;

  // Follows catalogue rebuilds and fills the tabs.
  void setup();
  void refreshSources();
  // Rebuilds the results after a query change and steps the movie previews of "Local Files".
  void update();
  void draw();
  // Shows the folder under "Local Files".
  void openLocalFolder(const std::string &path);
  void setSelectedTab(int tab) { selectedTab = tab; }

  // The tile of a catalogue entry; a generator's tile carries its ShaderType for the credits.
  static std::shared_ptr<TileItem> sourceTileItem(const std::shared_ptr<AvailableVideoSource> &entry,
                                                  const std::string &category,
                                                  std::function<void(std::string)> dragAction);
  // The most frequent category first (by counts), then by category, then by name, bytewise.
  // The tile of an online-library entry; null for any other entry.
  static std::shared_ptr<LibraryTileItem> libraryTileItem(const std::shared_ptr<AvailableVideoSource> &entry,
                                                          std::function<void(std::string)> dragAction);
  template <typename Tile>
  static void sortByCategoryFrequency(std::vector<std::shared_ptr<Tile>> &tiles,
                                      const std::map<std::string, int> &counts);

  bool *sourcesCollapsed = nullptr;
  TileBrowserView tileBrowser;
  FileBrowserView fileBrowser;
  std::vector<std::shared_ptr<TileItem>> webcamTiles;
  std::vector<std::shared_ptr<TileItem>> sceneTiles;
  std::vector<std::shared_ptr<LibraryTileItem>> libraryTiles;
  std::vector<std::shared_ptr<TileItem>> resultTiles;
  TileBrowserView resultsBrowser;
  int selectedTab = 0;
  // The tab whose tiles tileBrowser holds; -1 makes the next draw load them.
  int shownTab = 0;

private:
  void drawSearch();
  void drawTab(int tab);

  bool subscribed = false;
  observable::subject<void()>::handle subscription = 0;
};

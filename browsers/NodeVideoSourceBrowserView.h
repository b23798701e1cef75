#pragma once
#include "browsers/LibraryTileItem.h"
#include "browsers/PagedTileBrowserView.h"
#include "observable/subject.h"

#include <memory>
#include <string>
#include <vector>

// The compact source browser drawn inside a node: "Scenes", "Webcam" and "Library" on pages
// of 3 x 3 tiles. Generator tiles carry their ShaderType for the canvas's swap of a generator.
class NodeVideoSourceBrowserView {
public:
  NodeVideoSourceBrowserView() = default;
  ~NodeVideoSourceBrowserView();
  NodeVideoSourceBrowserView(const NodeVideoSourceBrowserView &) = delete;
  NodeVideoSourceBrowserView &operator=(const NodeVideoSourceBrowserView &) = delete;

  // Makes the pages, follows catalogue rebuilds and fills the pages.
  void setup();
  // Every page goes back to its first page.
  void refreshSources();
  void update() {}
  void draw();
  void setCallback(std::function<void(std::shared_ptr<TileItem>)> callback);

  float width = 460;
  float rowIndent = 10;
  std::unique_ptr<PagedTileBrowserView> sceneBrowser, webcamBrowser, libraryBrowser;
  int selectedPage = 0;
  const std::vector<std::string> pageLabels = {"Scenes", "Webcam", "Library"};
  std::vector<std::shared_ptr<TileItem>> webcamTiles;
  std::vector<std::shared_ptr<TileItem>> sceneTiles;
  std::vector<std::shared_ptr<LibraryTileItem>> libraryTiles;

private:
  bool subscribed = false;
  observable::subject<void()>::handle subscription = 0;
};

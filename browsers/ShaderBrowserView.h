#pragma once
#include "browsers/TileBrowserView.h"
#include "observable/subject.h"

#include <memory>
#include <string>
#include <vector>

class AvailableShader;

// The one way effect tiles are made: the entry's name and preview, the favourite heart and
// the "NewShader" drag.
std::shared_ptr<TileItem> tileItemForShader(std::shared_ptr<AvailableShader> shader);

// The "Effects" section of the browser column: a search field over seven tabs of effect tiles.
class ShaderBrowserView {
public:
  ShaderBrowserView();
  ~ShaderBrowserView();
  ShaderBrowserView(const ShaderBrowserView &) = delete;
  ShaderBrowserView &operator=(const ShaderBrowserView &) = delete;

  // Rebuilds the results and the seven tabs from the catalogue; selects "Favorites".
  void setup();
  // Rebuilds after a favourite change and the results after a query change.
  void update();
  void draw();
  void setSelectedTab(int tab) { selectedTab = tab; }
  // Null entries are logged and skipped; a non-empty category replaces the tiles' own.
  static std::vector<std::shared_ptr<TileItem>> tileItemsForShaders(
      const std::vector<std::shared_ptr<AvailableShader>> &shaders, const std::string &category);

  std::string searchQuery;
  std::string browserId;
  bool searchChanged = false;
  std::vector<std::shared_ptr<TileItem>> resultTiles;
  std::unique_ptr<TileBrowserView> resultsBrowser;
  std::unique_ptr<TileBrowserView> favoritesBrowser, basicBrowser, filterBrowser, glitchBrowser, transformBrowser,
      mixBrowser, maskBrowser;
  int selectedTab = 0;
  bool *effectsCollapsed = nullptr;
  // Set when the favourites change; the rebuild waits for update, never running while a
  // heart of the browser being replaced is still drawing.
  bool needsSetup = false;

private:
  void drawSearch();
  TileBrowserView *browserForTab(int tab);

  observable::subject<void()>::handle subscription;
};

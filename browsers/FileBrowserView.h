#pragma once
#include "browsers/TileBrowserView.h"
#include "ofFileUtils.h"
#include "ofVideoPlayer.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AvailableVideoSource;

// One entry of the open folder.
struct FileEntry {
  std::string name;
  std::string path;
  bool isDirectory;
};

// The movies and images of one folder the user chose, as tiles dragged onto the canvas as
// sources: the "Local Files" tab of the source browser.
class FileBrowserView {
public:
  FileBrowserView();
  FileBrowserView(const FileBrowserView &) = delete;
  FileBrowserView &operator=(const FileBrowserView &) = delete;

  // Opens the folder kept in the layout state, if any, and lists it.
  void reopenLibraryFolder();
  // Remembers the folder in the layout state and lists it.
  void setDirectory(const std::string &path);
  // Lists the folder again; a missing folder keeps the tiles of the last listing.
  void refresh();
  // One step of the movie preview loader; run once a frame.
  void update();
  void draw();
  // One step: a movie is opened, waited for, or its picture taken; at most one is open.
  void loadNextPreview();

  struct PreviewJob {
    std::shared_ptr<AvailableVideoSource> entry;
    std::shared_ptr<TileItem> tile;
    // When its movie was opened, in elapsed seconds.
    float opened = 0;
  };

  std::vector<FileEntry> fileEntries;
  // Every catalogue entry this view made, by path: a file listed again keeps its entry, its
  // id and its preview.
  std::map<std::string, std::shared_ptr<AvailableVideoSource>> fileSources;
  std::shared_ptr<ofDirectory> directory;
  ofVideoPlayer previewPlayer;
  std::deque<PreviewJob> previewQueue;
  std::vector<std::shared_ptr<TileItem>> fileTiles;
  TileBrowserView tileBrowser;
  // Whether there is a file manager to show the folder in; the button is hidden otherwise.
  bool canShowFolder;
};

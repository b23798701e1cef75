/*
 * Lists a folder's movies and images as draggable tiles and gives them preview pictures. Choosing,
 * reopening or refreshing a folder ends in refresh, which rebuilds the tiles but reuses the source
 * entry kept for each path. Images get their preview during the refresh, while movies join a
 * queue. One shared player works through that queue, a step per update, and writes each picture
 * into the tile already on show. The folder path is kept in LayoutStateService.
 */
#include "browsers/FileBrowserView.h"

#include "core/FontService.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "browsers/DragPayloads.h"
#include "ofFileUtils.h"
#include "ofLog.h"
#include "ofSystemUtils.h"
#include "ofUtils.h"
#include "platform/linux/FolderRevealer.h"
#include "sources/AvailableVideoSource.h"
#include "sources/VideoSourceService.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <imgui.h>

namespace {
// A movie that shows no picture this long after opening keeps no preview, so one broken
// file cannot hold up the others.
constexpr float PreviewTimeout = 5;

enum class FileKind { Movie, Image, Other };

// Judges by the text after the last dot, so "a.b.mp4" counts as mp4. With a dot only in a folder
// name, "/a.b/clip" yields "b/clip", which matches nothing and becomes Other.
FileKind kindOf(const std::string &path) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return FileKind::Other;
  std::string extension = path.substr(dot + 1);
  for (const char *movie : {"mov", "mp4", "avi", "mkv", "flv", "webm"})
    if (extension == movie) return FileKind::Movie;
  for (const char *image : {"png", "jpg", "gif", "bmp", "jpeg", "tiff"})
    if (extension == image) return FileKind::Image;
  return FileKind::Other;
}

std::string nameOf(const std::string &path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives 0 until the entry has a finished preview, so a tile may be made before its picture exists.
uint64_t previewTexture(const std::shared_ptr<AvailableVideoSource> &entry) {
  return entry->previewReady && entry->preview ? entry->preview->getId() : 0;
}
} // namespace

FileBrowserView::FileBrowserView() : tileBrowser({}, false), canShowFolder(FolderRevealer::available()) {}

void FileBrowserView::reopenLibraryFolder() {
  const std::string &path = LayoutStateService::getService()->libraryPath;
  // With no saved path directory stays as it was; if it is null, refresh returns at once and draw
  // shows the prompt to press Open.
  if (!path.empty()) directory = std::make_shared<ofDirectory>(path);
  refresh();
}

void FileBrowserView::setDirectory(const std::string &path) {
  LayoutStateService::getService()->setLibraryPath(path);
  directory = std::make_shared<ofDirectory>(path);
  refresh();
}

void FileBrowserView::refresh() {
  if (!directory) return;
  fileEntries.clear();
  directory->open(directory->path());
  if (!directory->exists()) return;
  try {
    directory->listDir();
  } catch (const std::exception &) {
    logMessage("Couldn't open directory for FileBrowserView");
    return;
  }
  directory->sort();
  for (const ofFile &file : directory->getFiles())
    fileEntries.push_back({nameOf(file.path()), file.path(), file.isDirectory()});

  std::vector<std::shared_ptr<TileItem>> tiles;
  std::vector<std::shared_ptr<AvailableVideoSource>> listed;
  for (const FileEntry &file : fileEntries) {
    FileKind kind = file.isDirectory ? FileKind::Other : kindOf(file.path);
    if (kind == FileKind::Other) continue;
    // A new path inserts a null entry that is filled just below. A known path gives back the same
    // object, so its id and finished preview survive a refresh.
    auto &entry = fileSources[file.path];
    if (!entry) {
      if (kind == FileKind::Movie)
        entry = std::make_shared<AvailableVideoSourceFile>(file.name, file.path);
      else
        entry = std::make_shared<AvailableVideoSourceImage>(file.name, file.path);
    }
    if (kind == FileKind::Image && !entry->previewReady) entry->generatePreview();
    auto tile = std::make_shared<TileItem>(
        file.name, previewTexture(entry), 0,
        DragPayloads::videoSourceDragAction(entry, DragPayloads::SourceTooltip::ScopedName), "", TileItemType_File, 0);
    if (kind == FileKind::Movie && !entry->previewReady) {
      // A movie still waiting keeps its place in the queue; the new tile gets its picture.
      auto queued = std::find_if(previewQueue.begin(), previewQueue.end(),
                                 [&](const PreviewJob &job) { return job.entry == entry; });
      // Matching on the entry keeps each movie in the queue once, however often the folder is
      // refreshed. Replacing the tile matters because the old one is no longer displayed.
      if (queued != previewQueue.end())
        queued->tile = tile;
      else
        previewQueue.push_back({entry, tile});
    }
    listed.push_back(entry);
    tiles.push_back(tile);
  }
  // These are the same entries whose ids the tiles' drags carry, so the service is given them
  // before the tiles go on show.
  VideoSourceService::getService()->addAvailableVideoSources(listed);
  fileTiles = tiles;
  tileBrowser.setTileItems(fileTiles);
  loadNextPreview();
}

void FileBrowserView::update() { loadNextPreview(); }

// Advances the front job by one step per call: the first call opens the movie and seeks, later
// calls poll the player. A job that ends without a picture leaves its entry unready, so the next
// refresh queues it again.
void FileBrowserView::loadNextPreview() {
  if (previewQueue.empty()) return;
  // This refers to the queue's front element, which finish and the failed-load branch remove, so
  // job must not be touched after either.
  PreviewJob &job = previewQueue.front();
  auto finish = [this] {
    previewPlayer.close();
    previewQueue.pop_front();
  };
  // The cast holds because refresh queues only movies, and it creates those as
  // AvailableVideoSourceFile.
  const std::string &path = static_cast<AvailableVideoSourceFile &>(*job.entry).path;
  if (!previewPlayer.isLoaded()) {
    if (!previewPlayer.load(path)) {
      ofLogError("FileBrowserView") << "Failed to load video file: " << path;
      previewQueue.pop_front();
      return;
    }
    previewPlayer.setVolume(0);
    previewPlayer.play();
    previewPlayer.setPosition(0.1f);
    // The timeout counts from here for each movie, so time spent waiting in the queue does not use
    // it up.
    job.opened = ofGetElapsedTimef();
    return;
  }
  previewPlayer.update();
  if (AvailableVideoSource::playerIsLoading(previewPlayer) ||
      ofGetElapsedTimef() - job.opened > PreviewTimeout) {
    finish();
    return;
  }
  // The picture of the seek, once it has arrived.
  if (AvailableVideoSource::playerHasFrames(previewPlayer) && previewPlayer.isFrameNew()) {
    job.entry->generatePreviewFromPlayer(previewPlayer);
    // The tile was made with texture 0, so it is updated in place and the picture appears without
    // rebuilding the list.
    job.tile->textureId = previewTexture(job.entry);
    finish();
  }
}

void FileBrowserView::draw() {
  if (ImGui::Button("Open")) {
    const std::string &lastFolder = LayoutStateService::getService()->libraryPath;
    std::string start = lastFolder.empty() ? ofFilePath::getUserHomeDir() : lastFolder;
    // The callback holds a plain this, so the view has to outlive an open dialog.
    ofSystemLoadDialog("Choose Directory", true, start,
                       [this](const ofFileDialogResult &result) { setDirectory(result.getPath()); });
  }
  if (canShowFolder) {
    ImGui::SameLine(0, -1);
    // The button is drawn even before a folder is chosen; a click then does nothing.
    if (ImGui::Button("Show in Folder") && directory) FolderRevealer::showFolder(directory->path());
  }
  ImGui::SameLine(0, -1);
  if (ImGui::Button("Refresh")) refresh();
  if (directory) {
    const std::string &path = directory->path();
    // The path follows the buttons while it fits there whole; else it gets a line of its own.
    ImGui::SameLine(0, -1);
    // The width left is measured after SameLine, when the cursor is back on the button row;
    // NewLine then undoes that placement if the path is too wide.
    if (ImGui::CalcTextSize(path.c_str()).x > ImGui::GetContentRegionAvail().x) ImGui::NewLine();
    CommonViews::ShortenedText(path, true);
    tileBrowser.draw();
  } else {
    ImGui::PushFont(FontService::getService()->font(&FontSet::regular13));
    ImGui::Text("Press Open to choose a source directory");
    ImGui::PopFont();
  }
}

// The source catalogue of VideoSourceService.
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "ofGraphics.h"
#include "ofTexture.h"
#include "ofVideoGrabber.h"
#include "online/LibraryService.h"
#include "sources/AvailableVideoSource.h"
#include "sources/AvailableVideoSourceShader.h"
#include "sources/VideoSourceService.h"

#include <algorithm>
#include <filesystem>

namespace {
// The generators the catalogue offers, in the order they are made; the nine others (11, 23,
// 27, 45, 69, 70, 73, 76, 83) are left out.
std::vector<ShaderSourceType> offeredGenerators() {
  std::vector<ShaderSourceType> codes;
  auto range = [&](int first, int last) {
    for (int code = first; code <= last; code++) codes.push_back(code);
  };
  range(0, 10);
  range(12, 22);
  range(24, 26);
  range(28, 35);
  codes.push_back(49);
  range(36, 44);
  range(46, 48);
  range(50, 68);
  for (int code : {71, 72, 74, 75}) codes.push_back(code);
  range(77, 82);
  codes.push_back(84);
  return codes;
}
} // namespace

void VideoSourceService::setup() {
  // One subscription for every source: a source added again does not subscribe once more.
  LayoutStateService::getService()->subscribe([this] {
    for (auto &source : videoSources()) source->setup();
  });
  // Thumbnails need OpenGL; a headless tool gets an empty catalogue rather than a crash.
  if (!glfwGetCurrentContext()) {
    logMessage("No OpenGL context: the source catalogue is not built");
    return;
  }
  populateAvailableVideoSources();
}

void VideoSourceService::populateAvailableVideoSources() {
  availableVideoSourceMap.clear();
  availableShaderVideoSources.clear();

  // Every listed camera, available or not.
  for (auto &device : ofVideoGrabber().listDevices()) {
    auto entry = std::make_shared<AvailableVideoSourceWebcam>(device.deviceName, device.id);
    availableVideoSourceMap[entry->id] = entry;
  }

  for (ShaderSourceType code : offeredGenerators()) {
    auto entry = std::make_shared<AvailableVideoSourceShader>(shaderSourceTypeName(code),
                                                              shaderSourceRow(code).category, code);
    auto cached = generatorPreviews.find(code);
    if (cached != generatorPreviews.end()) {
      entry->preview = cached->second;
      entry->previewReady = true;
    } else {
      entry->generatePreview();
      if (entry->previewReady) generatorPreviews[code] = entry->preview;
    }
    availableVideoSourceMap[entry->id] = entry;
    availableShaderVideoSources.push_back(entry);
  }

  std::vector<std::shared_ptr<AvailableVideoSource>> others = {
      std::make_shared<AvailableVideoSourceText>("Basic Text"),
      std::make_shared<AvailableVideoSourceTypewriter>("Typewriter"),
      std::make_shared<AvailableVideoSourceScrollingText>("Scrolling Text"),
      std::make_shared<AvailableVideoSourcePlaylist>("Playlist", ""),
  };
  for (auto &entry : others) availableVideoSourceMap[entry->id] = entry;

  // The library list is written only on the main thread, so this walk sees it whole. A
  // thumbnail is drawn again only when its file changed since it was last drawn.
  for (auto &[fileId, file] : LibraryService::getService()->libraryFiles) {
    auto entry = std::make_shared<AvailableVideoSourceLibrary>(file->name, file);
    std::string path = file->localThumbnailPath();
    std::error_code error;
    auto written = path.empty() ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, error);
    auto cached = libraryPreviews.find(path);
    if (!error && cached != libraryPreviews.end() && cached->second.first == written) {
      entry->preview = cached->second.second;
      entry->previewReady = true;
    } else {
      entry->generatePreview();
      if (entry->previewReady && !error) libraryPreviews[path] = {written, entry->preview};
    }
    availableVideoSourceMap[entry->id] = entry;
  }

  // The most populous category first; within a count by category, then by name, bytewise.
  std::map<std::string, int> counts;
  for (auto &entry : availableShaderVideoSources) counts[entry->category]++;
  std::sort(availableShaderVideoSources.begin(), availableShaderVideoSources.end(),
            [&](const std::shared_ptr<AvailableVideoSourceShader> &a, const std::shared_ptr<AvailableVideoSourceShader> &b) {
              int countA = counts[a->category], countB = counts[b->category];
              if (countA != countB) return countA > countB;
              if (a->category != b->category) return a->category < b->category;
              return a->name < b->name;
            });

  availableVideoSourcesSubject->notify();
}

std::vector<std::shared_ptr<AvailableVideoSource>> VideoSourceService::availableVideoSources() {
  std::vector<std::shared_ptr<AvailableVideoSource>> entries;
  for (auto &[id, entry] : availableVideoSourceMap)
    if (entry) entries.push_back(entry);
  return entries;
}

std::shared_ptr<AvailableVideoSource> VideoSourceService::availableVideoSourceForId(const std::string &id) {
  auto found = availableVideoSourceMap.find(id);
  return found == availableVideoSourceMap.end() ? nullptr : found->second;
}

void VideoSourceService::addAvailableVideoSources(const std::vector<std::shared_ptr<AvailableVideoSource>> &entries) {
  for (auto &entry : entries)
    if (entry) availableVideoSourceMap[entry->id] = entry;
}

observable::subject<void()>::handle VideoSourceService::subscribeToAvailableVideoSourceUpdates(
    std::function<void()> observer) {
  return availableVideoSourcesSubject->subscribe(std::move(observer));
}

void VideoSourceService::unsubscribeFromAvailableVideoSourceUpdates(observable::subject<void()>::handle handle) {
  availableVideoSourcesSubject->unsubscribe(handle);
}

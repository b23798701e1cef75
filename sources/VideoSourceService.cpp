#include "sources/VideoSourceService.h"

#include "JsonReader.h"
#include "core/BookmarkService.h"
#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "core/Uuid.h"
#include "graph/Connection.h"
#include "graph/FeedbackSource.h"
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofFileUtils.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofSystemUtils.h"
#include "ofUtils.h"
#include "params/VideoSourceSettings.h"
#include "platform/linux/FolderRevealer.h"
#include "sources/AvailableVideoSourceShader.h"
#include "sources/FileSource.h"
#include "sources/IconSource.h"
#include "sources/ImageSource.h"
#include "sources/LibrarySource.h"
#include "sources/OutputWindow.h"
#include "sources/DisplayText.h"
#include "sources/ScrollingTextSource.h"
#include "sources/TypewriterTextSource.h"
#include "online/LibraryService.h"
#include "sources/ShaderSource.h"
#include "sources/WebcamSource.h"

#include <algorithm>
#include <iostream>

nlohmann::json VideoSourceService::config() {
  // An object even when empty: loading a file without sources must remove the current ones.
  nlohmann::json section = nlohmann::json::object();
  for (auto &source : videoSources()) {
    nlohmann::json entry = source->serialize();
    if (!entry.is_object()) {
      ofLogError("VideoSourceService") << "Source " << source->id() << " (" << source->name()
                                       << ") has no settings to save; it is left out";
      continue;
    }
    // The "Select Shader" generator (code 11) stands for no choice yet and is not kept.
    if (entry.value("videoSourceType", -1) == VideoSourceTypeShader && entry.value("shaderSourceType", -1) == 11)
      continue;
    section[source->id()] = entry;
  }
  return section;
}

void VideoSourceService::loadConfig(nlohmann::json data) { loadVideoSources(data); }

std::vector<std::string> VideoSourceService::loadVideoSources(nlohmann::json data) {
  std::vector<std::string> names;
  auto *config = ConfigService::getService();
  for (auto &[name, entry] : data.get<nlohmann::json::object_t>()) {
    if (config->shouldStopLoading()) break;
    // One bad entry costs only itself.
    try {
      loadVideoSource(entry);
    } catch (const std::exception &e) {
      std::cerr << "Error loading source " << name << ": " << e.what() << std::endl;
      // The file is then kept aside: the next save writes only what was loaded.
      ConfigService::getService()->noteLoadProblem();
    }
    names.push_back(name);
  }
  return names;
}

namespace {
// A number, or a boolean as 0 or 1; absent (or null) reads as 0.
float coordinate(const nlohmann::json &entry, const char *key) {
  auto it = entry.find(key);
  return it == entry.end() || it->is_null() ? 0.0f : JsonReader::floatValue(*it);
}
} // namespace

void VideoSourceService::loadVideoSource(nlohmann::json entry) {
  entry.get<nlohmann::json::object_t>();
  const nlohmann::json &code = entry.at("videoSourceType");
  if (!code.is_number()) throw std::invalid_argument("\"videoSourceType\" must be a number");
  auto type = VideoSourceType(JsonReader::intValue(code));
  std::string id = entry.at("id").get<std::string>();
  float x = coordinate(entry, "x"), y = coordinate(entry, "y");
  std::string name = entry.contains("sourceName") ? entry["sourceName"].get<std::string>() : "New Source";

  std::shared_ptr<VideoSource> source;
  // Kinds whose factory does not read the entry get it through addVideoSource's load.
  nlohmann::json loadOnAdd = 0;
  switch (type) {
  case VideoSourceTypeWebcam:
    source = makeWebcamVideoSource(name, 0, id, 0, x, y);
    loadOnAdd = entry;
    break;
  case VideoSourceTypeFile:
    source = makeFileVideoSource(name, entry.at("path").get<std::string>(), id, entry, x, y);
    loadOnAdd = entry;
    break;
  case VideoSourceTypeImage:
    source = makeImageVideoSource(name, entry.at("path").get<std::string>(), id, entry, x, y);
    break;
  case VideoSourceTypeIcon:
    source = makeIconVideoSource("Icon", id, 0, x, y);
    loadOnAdd = entry;
    break;
  case VideoSourceTypeShader:
    source = makeShaderVideoSource(JsonReader::intValue(entry.at("shaderSourceType")), id, entry, x, y);
    break;
  case VideoSourceTypeText:
    source = makeTextVideoSource(name, id, entry, x, y);
    break;
  case VideoSourceTypeTypewriter:
    source = makeTypewriterVideoSource(name, id, entry, x, y);
    break;
  case VideoSourceTypeScrollingText:
    source = makeScrollingTextVideoSource(name, id, entry, x, y);
    break;
  case VideoSourceTypeLibrary: {
    // The online list's item when it has arrived, else the copy saved with the source.
    std::shared_ptr<LibraryFile> file;
    if (entry.contains("libraryFileId") && entry["libraryFileId"].is_string())
      file = LibraryService::getService()->libraryFileForId(entry["libraryFileId"].get<std::string>());
    if (!file && entry.contains("libraryFile")) {
      file = std::make_shared<LibraryFile>();
      file->loadJson(entry["libraryFile"]);
    }
    if (file) source = makeLibraryVideoSource(file, id, entry, x, y);
    loadOnAdd = entry;
    break;
  }
  default:
    break;
  }
  if (source) addVideoSource(source, id, loadOnAdd);
}

std::shared_ptr<VideoSource> VideoSourceService::makeWebcamVideoSource(std::string name, int deviceIndex,
                                                                       std::string id, nlohmann::json, float x,
                                                                       float y) {
  auto source = std::make_shared<WebcamSource>(id, name);
  source->webcamSettings->device->setIntValue(deviceIndex);
  source->position = ImVec2(x, y);
  return source;
}

std::shared_ptr<VideoSource> VideoSourceService::makeFileVideoSource(std::string name, std::string path,
                                                                     std::string id, nlohmann::json, float x,
                                                                     float y) {
  std::shared_ptr<VideoSource> source;
  if (path.empty()) {
    source = std::make_shared<FileSource>(id, "Empty", "");
  } else {
    if (!resolveSecurityScopedBookmark(path)) return nullptr;
    size_t dot = name.rfind('.');
    source = std::make_shared<FileSource>(id, dot == std::string::npos ? name : name.substr(0, dot), path);
  }
  source->position = ImVec2(x, y);
  return source;
}

std::shared_ptr<VideoSource> VideoSourceService::makeLibraryVideoSource(std::shared_ptr<LibraryFile> file,
                                                                        std::string id, nlohmann::json, float x,
                                                                        float y) {
  if (!file) return nullptr;
  std::shared_ptr<VideoSource> source = std::make_shared<LibrarySource>(id, file);
  source->position = ImVec2(x, y);
  return source;
}

std::shared_ptr<VideoSource> VideoSourceService::makeIconVideoSource(std::string, std::string id, nlohmann::json,
                                                                     float x, float y) {
  auto source = std::make_shared<IconSource>(id, "Icon");
  source->position = ImVec2(x, y);
  return source;
}

std::shared_ptr<VideoSource> VideoSourceService::makeImageVideoSource(std::string name, std::string path,
                                                                      std::string id, nlohmann::json json, float x,
                                                                      float y) {
  if (!resolveSecurityScopedBookmark(path)) return nullptr;
  auto source = std::make_shared<ImageSource>(id, name, path);
  // A dropped or copied picture comes without saved settings (0): it keeps its defaults.
  if (json.is_object()) source->load(json);
  source->position = ImVec2(x, y);
  return source;
}

namespace {
// A text kind with a DisplayText of its own, the caller's JSON applied.
template <class Kind>
std::shared_ptr<VideoSource> makeTextKind(std::string name, std::string id, const nlohmann::json &json, float x,
                                          float y) {
  auto source = std::make_shared<Kind>(std::move(id), std::move(name), std::make_shared<DisplayText>());
  source->load(json);
  source->position = ImVec2(x, y);
  return source;
}
} // namespace

std::shared_ptr<VideoSource> VideoSourceService::makeTextVideoSource(std::string name, std::string id,
                                                                     nlohmann::json json, float x, float y) {
  return makeTextKind<TextSource>(std::move(name), std::move(id), json, x, y);
}

std::shared_ptr<VideoSource> VideoSourceService::makeTypewriterVideoSource(std::string name, std::string id,
                                                                           nlohmann::json json, float x, float y) {
  return makeTextKind<TypewriterTextSource>(std::move(name), std::move(id), json, x, y);
}

std::shared_ptr<VideoSource> VideoSourceService::makeScrollingTextVideoSource(std::string name, std::string id,
                                                                              nlohmann::json json, float x, float y) {
  return makeTextKind<ScrollingTextSource>(std::move(name), std::move(id), json, x, y);
}

std::shared_ptr<VideoSource> VideoSourceService::makeShaderVideoSource(ShaderSourceType type, std::string id,
                                                                       nlohmann::json json, float x, float y) {
  // A file may name a code without a generator; such a source would be an empty shell.
  if (!shaderSourceTypeHasGenerator(type)) {
    logMessage("Generator source %s names no generator (%d); not made", id.c_str(), type);
    return nullptr;
  }
  auto source = std::make_shared<ShaderSource>(id, type);
  if (json.is_object() && json.contains("shader")) source->loadShaderSettings(json["shader"]);
  // The generator's place in the catalogue's order, -1 when it is not offered.
  int place = -1;
  for (size_t i = 0; i < availableShaderVideoSources.size(); i++)
    if (availableShaderVideoSources[i]->shaderSourceType == type) {
      place = static_cast<int>(i);
      break;
    }
  source->settings->selector->setValue(static_cast<float>(place));
  source->position = ImVec2(x, y);
  return source;
}

std::shared_ptr<VideoSource> VideoSourceService::replaceShaderSource(std::shared_ptr<VideoSource> source,
                                                                     ShaderSourceType type) {
  if (!source) return nullptr;
  ImVec2 position = source->position;
  std::string id = source->id();
  auto replacement = makeShaderVideoSource(type, id, 0, position.x, position.y);
  if (!replacement) return nullptr;
  handOverOutputWindow(source, replacement, [&] {
    ShaderChainerService::getService()->transferConnections(source, replacement);
    removeVideoSource(id);
    addVideoSource(replacement, id, 0);
  });
  // The new source is named after its generator by its constructor.
  replacement->position = position;
  // Saved again now that the new source is stored: the save inside removeVideoSource missed it.
  ConfigService::getService()->saveConfig();
  return replacement;
}

void VideoSourceService::handOverOutputWindow(const std::shared_ptr<VideoSource> &source,
                                              const std::shared_ptr<VideoSource> &replacement,
                                              const std::function<void()> &swap) {
  auto shown = outputWindowMap.extract(source->id());
  swap();
  if (shown.empty()) return;
  outputWindowMap.insert(std::move(shown));
  moveOutputWindow(source, replacement);
}

bool VideoSourceService::resolveSecurityScopedBookmark(const std::string &path) {
  auto bookmarks = BookmarkService::getService();
  auto data = bookmarks->bookmarkData(path);
  if (!data || data->empty()) {
    logMessage("Failed to create or retrieve bookmark for path: %s", path.c_str());
    return false;
  }
  bookmarks->startAccessing(*data);
  return true;
}

void VideoSourceService::addVideoSource(std::shared_ptr<VideoSource> source, const std::string &id,
                                        nlohmann::json json) {
  if (!source) return;
  // Loaded before it is stored: an entry that throws leaves nothing half made in the graph.
  if (json.is_object()) source->load(json);
  // The source it replaces leaves the graph whole (a camera is closed, its Parameters unregistered).
  auto replaced = videoSourceMap.find(id);
  if (replaced != videoSourceMap.end() && replaced->second != source) removeStoredVideoSource(replaced);
  videoSourceMap[id] = source;
  makeFeedbackSource(source);
  source->setup();
  source->populateOptionalShaders();
  // A source that comes back (undo, redo) returns to the registries it left.
  for (auto &settings : source->registeredSettings()) settings->registerParameters();
}

void VideoSourceService::makeFeedbackSource(std::shared_ptr<VideoSource> source) {
  auto ring = std::make_shared<FeedbackSource>(source->id(), source->settings);
  FeedbackSourceService::getService()->registerFeedbackSource(ring);
  source->feedbackDestination = ring;
}

void VideoSourceService::removeVideoSource(const std::string &id) {
  auto found = videoSourceMap.find(id);
  if (found != videoSourceMap.end()) removeStoredVideoSource(found);
  ConfigService::getService()->saveConfig();
}

void VideoSourceService::removeVideoSource(std::shared_ptr<VideoSource> source) {
  // Only the registered object itself: an undo step may hold an object that another one
  // has since replaced under the same id, and that one must stay untouched.
  auto found = source ? videoSourceMap.find(source->id()) : videoSourceMap.end();
  if (found != videoSourceMap.end() && found->second == source) removeStoredVideoSource(found);
  ConfigService::getService()->saveConfig();
}

void VideoSourceService::removeStoredVideoSource(std::map<std::string, std::shared_ptr<VideoSource>>::iterator entry) {
  auto id = entry->first;
  if (auto source = entry->second) {
    releaseOutputWindow(source);
    source->teardown();
    for (auto &settings : source->registeredSettings()) settings->unregisterParameters();
    FeedbackSourceService::getService()->removeFeedbackSource(id);
    ShaderChainerService::getService()->removeConnectionsForConnectable(source);
    // An undo step may keep the source for long; its setup allocates the frames again.
    ShaderChainerService::getService()->releaseFrames(source);
  }
  videoSourceMap.erase(id);
}

void VideoSourceService::clear() {
  // The whole graph goes: no window would have a node left to show.
  auto windows = outputWindowMap;
  for (auto &[id, window] : windows)
    if (window) window->close(true);
  // Breaking the sources' links would save the configuration once per link.
  auto *config = ConfigService::getService();
  bool wasLoading = config->loading;
  config->loading = true;
  while (!videoSourceMap.empty()) removeStoredVideoSource(videoSourceMap.begin());
  config->loading = wasLoading;
  outputWindowMap.clear();
  currentOutputWindow = nullptr;
}

void VideoSourceService::updateVideoSources() {
  for (auto &[id, source] : videoSourceMap) {
    if (stopRequested && stopRequested()) return;
    if (!source || !source->active) continue;
    source->saveFrame();
    source->applyOptionalShaders();
    if (source->fbo && source->feedbackDestination) source->feedbackDestination->pushFrame(source->fbo);
  }
}

std::vector<std::shared_ptr<VideoSource>> VideoSourceService::videoSources() {
  std::vector<std::shared_ptr<VideoSource>> result;
  for (auto &[id, source] : videoSourceMap)
    if (source) result.push_back(source);
  return result;
}

std::shared_ptr<VideoSource> VideoSourceService::videoSourceForId(const std::string &id) {
  auto found = videoSourceMap.find(id);
  return found == videoSourceMap.end() ? nullptr : found->second;
}

std::shared_ptr<ofFbo> VideoSourceService::defaultPreviewFrame() {
  // Drawn once: every effect tile starts from it and only reads it.
  if (previewFrame) return previewFrame;
  auto frame = std::make_shared<ofFbo>();
  auto input = std::make_shared<ofFbo>();
  frame->allocate(426, 240, GL_RGBA);
  input->allocate(426, 240, GL_RGBA);
  frame->begin();
  ofClear(0, 0, 0, 0);
  frame->end();
  auto generator = ShaderChainerService::getService()->shaderForType(ShaderTypeOctahedron, generateUuid(), 0);
  if (generator) {
    generator->shade(input, frame);
    // A throwaway: its parameters must not linger in the registries.
    generator->settings->unregisterParameters();
  }
  previewFrame = frame;
  return frame;
}

std::shared_ptr<VideoSourceSettings> VideoSourceService::defaultVideoSourceSettings() {
  return std::make_shared<VideoSourceSettings>(generateUuid(), 0);
}

void VideoSourceService::openOutputWindow(std::shared_ptr<Connectable> node) {
  if (!node) return;
  auto open = outputWindowMap.find(node->id());
  if (open != outputWindowMap.end() && open->second) {
    if (auto shown = open->second->window.lock(); shown && shown->isValid()) {
      shown->focus();
      currentOutputWindow = open->second;
      return;
    }
  }
  auto frame = node->frame();
  if (!frame) {
    ofLogNotice("VideoSourceService") << "No frame to show for " << node->name();
    return;
  }
  auto outputWindow = std::make_shared<OutputWindow>(frame, node);
  outputWindow->setup();
  ofGLFWWindowSettings settings;
  settings.setSize(std::max(1, int(frame->getWidth())), std::max(1, int(frame->getHeight())));
  settings.glVersionMajor = 3;
  settings.glVersionMinor = 2;
  // The window shows one frame stretched over all of it: multisampling changes no pixel of
  // that one quad, but fills and resolves four samples for each at every frame.
  settings.numSamples = 0;
  settings.shareContextWith = ofGetCurrentWindow();
  auto window = ofCreateWindow(settings);
  if (!window->isValid()) {
    ofLogError("VideoSourceService") << "Couldn't open an output window for " << node->name();
    return;
  }
  outputWindow->window = window;
  ofRunApp(window, outputWindow);
  outputWindowMap[node->id()] = outputWindow;
  currentOutputWindow = outputWindow;
}

void VideoSourceService::moveOutputWindow(std::shared_ptr<Connectable> from, std::shared_ptr<Connectable> to) {
  if (!from || !to) return;
  auto found = outputWindowMap.find(from->id());
  if (found == outputWindowMap.end()) return;
  // A window pushed out of the map could no longer follow its node and would freeze.
  auto taken = outputWindowMap.find(to->id());
  if (taken != outputWindowMap.end() && taken != found) return;
  auto window = found->second;
  outputWindowMap.erase(found);
  if (!window) return;
  window->pointAt(to);
  outputWindowMap[to->id()] = window;
  currentOutputWindow = window;
}

void VideoSourceService::releaseOutputWindow(std::shared_ptr<Connectable> node) {
  if (!node) return;
  auto found = outputWindowMap.find(node->id());
  // Only the window of this very object: an undo step may remove an object that another one
  // has since replaced under the same id.
  if (found == outputWindowMap.end() || !found->second || found->second->connectable != node) return;
  auto window = found->second;
  for (auto &[slot, connection] : node->inputs)
    if (connection && connection->start) {
      moveOutputWindow(node, connection->start);
      break;
    }
  // No input, or its node has a window of its own.
  if (window->connectable == node) window->close(true);
}

bool VideoSourceService::hasOutputWindow(std::shared_ptr<Connectable> node) {
  return node && outputWindowMap.count(node->id()) > 0;
}

void VideoSourceService::closeOutputWindow(std::shared_ptr<OutputWindow> window) {
  if (!window) return;
  if (window->connectable) {
    auto found = outputWindowMap.find(window->connectable->id());
    if (found != outputWindowMap.end() && found->second == window) outputWindowMap.erase(found);
  }
  // A closed window is not captured, and must not keep its node's frame alive: a window still
  // open takes its place.
  if (currentOutputWindow != window) return;
  currentOutputWindow = nullptr;
  for (auto &[id, open] : outputWindowMap)
    if (open) currentOutputWindow = open;
}

namespace {
// The frame buffer's pixels (RGB) written as a picture whose format follows the path's extension.
bool writeFrame(ofFbo &frame, const std::string &path) {
  ofPixels pixels;
  pixels.allocate(int(frame.getWidth()), int(frame.getHeight()), 3);
  frame.readToPixels(pixels);
  return ofSaveImage(pixels, path, OF_IMAGE_QUALITY_BEST);
}
} // namespace

void VideoSourceService::saveScreenshot() {
  if (!currentOutputWindow || !currentOutputWindow->fbo) {
    ofLogNotice("VideoSourceService") << "Nothing to capture: no output window is open";
    return;
  }
  std::weak_ptr<OutputWindow> window = currentOutputWindow;
  ofSystemSaveDialog("vestrel_" + ofGetTimestampString() + ".jpg", "Save Screenshot",
                     ConfigService::getService()->exportsFolder(), [window](const ofFileDialogResult &result) {
                       // The window's frame as it is when the user has chosen; the window may have
                       // closed meanwhile.
                       auto shown = window.lock();
                       auto &open = getService()->outputWindowMap;
                       if (!shown || !shown->fbo ||
                           std::none_of(open.begin(), open.end(), [&](auto &entry) { return entry.second == shown; })) {
                         ofLogNotice("VideoSourceService") << "Nothing to capture: no output window is open";
                         return;
                       }
                       std::string path = result.getPath();
                       if (!writeFrame(*shown->fbo, path)) {
                         ofLogNotice("VideoSourceService") << "Failed";
                         return;
                       }
                       ofLogNotice("VideoSourceService") << "Screenshot saved to " << path;
                       FolderRevealer::showFolder(ofFilePath::getEnclosingDirectory(path, true));
                     });
}

void VideoSourceService::saveAllScreenshots() {
  ofSystemLoadDialog("Select folder to save screenshots", true, ConfigService::getService()->exportsFolder(),
                     [](const ofFileDialogResult &result) { getService()->saveScreenshotsTo(result.getPath()); });
}

void VideoSourceService::saveScreenshotsTo(const std::string &folder) {
  std::string timestamp = ofGetTimestampString();
  std::vector<std::shared_ptr<Connectable>> nodes;
  for (auto &source : videoSources()) nodes.push_back(source);
  for (auto &shader : ShaderChainerService::getService()->allShaders()) nodes.push_back(shader);
  int n = 1, saved = 0;
  for (auto &node : nodes) {
    auto frame = node->frame();
    if (!frame || int(frame->getWidth()) == 0 || int(frame->getHeight()) == 0) continue;
    std::string file = ofFilePath::join(folder, formatString("%d-%s.jpg", n, timestamp.c_str()));
    if (writeFrame(*frame, file)) {
      ofLogNotice("VideoSourceService") << "Saved screenshot " << n << ": " << node->name() << " to " << file;
      ++saved;
    } else {
      ofLogNotice("VideoSourceService") << "Failed to save screenshot " << n << ": " << node->name();
    }
    ++n;
  }
  // Success only for files actually written; a folder with none is not shown.
  if (saved == 0) {
    ofLogNotice("VideoSourceService") << "No screenshots saved to " << folder;
    return;
  }
  ofLogNotice("VideoSourceService") << "Successfully saved " << saved << " screenshots to " << folder;
  FolderRevealer::showFolder(folder);
}

std::shared_ptr<Connectable> VideoSourceService::sourceNodeForId(const std::string &id) { return videoSourceForId(id); }

std::shared_ptr<Connectable> VideoSourceService::addGeneratorSource(const AvailableVideoSourceShader &entry, float x,
                                                                    float y) {
  std::string id = generateUuid();
  auto source = makeShaderVideoSource(entry.shaderSourceType, id, 0, x, y);
  if (source) addVideoSource(source, id, 0);
  return source;
}

std::shared_ptr<Connectable> VideoSourceService::pasteSourceNode(const std::shared_ptr<Connectable> &node) {
  auto original = std::static_pointer_cast<VideoSource>(node);
  std::string id = generateUuid();
  nlohmann::json saved = original->serialize();
  // What the copy takes over besides its parameter values (those are copied below, under
  // the copy's own parameter ids): the kind's own keys. A Parameter saved among them (a text's
  // font and colours) leaves its id, MIDI binding and favourite mark with the original.
  saved.erase("settings");
  for (auto &member : saved)
    if (member.is_object())
      for (const char *key : {"paramId", "midiDescriptor", "favorited"}) member.erase(key);
  nlohmann::json loadOnAdd = saved;
  std::shared_ptr<VideoSource> copy;
  switch (original->type) {
  case VideoSourceTypeWebcam: {
    auto device = original->settingsRef() ? original->settingsRef()->findParameter("Device") : nullptr;
    copy = makeWebcamVideoSource(original->sourceName, device ? device->asInt() : 0, id, 0, 0, 0);
    loadOnAdd = 0;
    break;
  }
  case VideoSourceTypeFile:
    copy = makeFileVideoSource(original->sourceName, saved.value("path", ""), id, 0, 0, 0);
    break;
  case VideoSourceTypeImage:
    copy = makeImageVideoSource(original->sourceName, saved.value("path", ""), id, 0, 0, 0);
    break;
  case VideoSourceTypeIcon:
    copy = makeIconVideoSource("Icon", id, 0, 0, 0);
    loadOnAdd = 0;
    break;
  case VideoSourceTypeShader: {
    // The generator's settings come whole (its oscillators too), without the original's ids.
    std::function<void(nlohmann::json &)> withoutIds = [&](nlohmann::json &json) {
      if (json.is_object())
        for (const char *key : {"paramId", "midiDescriptor", "favorited"}) json.erase(key);
      if (json.is_structured())
        for (auto &member : json) withoutIds(member);
    };
    if (saved.contains("shader")) withoutIds(saved["shader"]);
    copy = makeShaderVideoSource(saved.value("shaderSourceType", 0), id, saved, 0, 0);
    loadOnAdd = 0;
    break;
  }
  case VideoSourceTypeText:
    copy = makeTextVideoSource(original->sourceName, id, 0, 0, 0);
    break;
  case VideoSourceTypeTypewriter:
    copy = makeTypewriterVideoSource(original->sourceName, id, 0, 0, 0);
    break;
  case VideoSourceTypeScrollingText:
    copy = makeScrollingTextVideoSource(original->sourceName, id, 0, 0, 0);
    break;
  case VideoSourceTypeLibrary:
    copy = makeLibraryVideoSource(std::static_pointer_cast<LibrarySource>(original)->libraryFile, id, 0, 0, 0);
    break;
  default:
    logMessage("Paste: no copy of source %s (kind %d)", original->id().c_str(), static_cast<int>(original->type));
    return nullptr;
  }
  if (!copy) return nullptr;
  ShaderChainerService::getService()->copyParameterValues(copy->settingsRef(), original->settingsRef());
  addVideoSource(copy, id, loadOnAdd);
  return copy;
}

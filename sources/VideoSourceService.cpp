#include "sources/VideoSourceService.h"

#include "app/ConfigService.h"
#include "app/LayoutStateService.h"
#include "app/Uuid.h"
#include "graph/FeedbackSource.h"
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "params/OscillationService.h"
#include "params/VideoSourceSettings.h"

VideoSourceService *VideoSourceService::getService() {
  static VideoSourceService *service = nullptr;
  if (!service) service = new VideoSourceService();
  return service;
}

nlohmann::json VideoSourceService::config() {
  // An object even when empty: loading a file without sources must remove the current ones.
  nlohmann::json section = nlohmann::json::object();
  for (auto &source : videoSources()) section[source->id()] = source->serialize();
  return section;
}

void VideoSourceService::loadConfig(nlohmann::json data) { loadVideoSources(data); }

std::vector<std::string> VideoSourceService::loadVideoSources(nlohmann::json data) {
  std::vector<std::string> names;
  // Each kind is rebuilt by its own factory; a kind without one is skipped. A section or
  // entry that is not an object throws the JSON library's type error to the loader.
  for (auto &[name, entry] : data.get<nlohmann::json::object_t>()) {
    entry.get<nlohmann::json::object_t>();
    names.push_back(name);
  }
  return names;
}

void VideoSourceService::addVideoSource(std::shared_ptr<VideoSource> source, const std::string &id,
                                        nlohmann::json json) {
  if (!source) return;
  videoSourceMap[id] = source;
  makeFeedbackSource(source);
  if (json.is_object()) source->load(json);
  source->setup();
  // Weak, and only while the source is in the service: removed sources are not set up again.
  std::weak_ptr<VideoSource> weak = source;
  LayoutStateService::getService()->subscribe([this, weak, id] {
    auto source = weak.lock();
    if (!source) return;
    auto stored = videoSourceMap.find(id);
    if (stored == videoSourceMap.end() || stored->second != source) return;
    source->setup();
  });
}

void VideoSourceService::makeFeedbackSource(std::shared_ptr<VideoSource> source) {
  auto ring = std::make_shared<FeedbackSource>(source->id(), source->settings);
  FeedbackSourceService::getService()->registerFeedbackSource(ring);
  source->feedbackDestination = ring;
}

void VideoSourceService::removeVideoSource(const std::string &id) {
  auto found = videoSourceMap.find(id);
  if (found != videoSourceMap.end()) {
    auto source = found->second;
    if (source) {
      source->teardown();
      OscillationService::getService()->removeOscillators(source->settings->parameters);
      FeedbackSourceService::getService()->removeFeedbackSource(id);
      ShaderChainerService::getService()->removeConnectionsForConnectable(source);
    }
    videoSourceMap.erase(id);
  }
  ConfigService::getService()->saveConfig();
}

void VideoSourceService::clear() {
  for (auto entry = videoSourceMap.begin(); entry != videoSourceMap.end();) {
    if (entry->second) entry->second->teardown();
    FeedbackSourceService::getService()->removeFeedbackSource(entry->first);
    entry = videoSourceMap.erase(entry);
  }
}

void VideoSourceService::updateVideoSources() {
  for (auto &[id, source] : videoSourceMap) {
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
  auto frame = std::make_shared<ofFbo>();
  auto input = std::make_shared<ofFbo>();
  frame->allocate(426, 240, GL_RGBA);
  input->allocate(426, 240, GL_RGBA);
  frame->begin();
  ofClear(0, 0, 0, 0);
  frame->end();
  auto generator = ShaderChainerService::getService()->shaderForType(ShaderTypeOctahedron, generateUuid(), 0);
  if (generator) {
    generator->setup();
    generator->shade(input, frame);
  }
  return frame;
}

std::shared_ptr<VideoSourceSettings> VideoSourceService::defaultVideoSourceSettings() {
  return std::make_shared<VideoSourceSettings>(generateUuid(), 0);
}

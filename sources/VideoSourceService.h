#pragma once
#include "app/ConfigurableService.h"
#include "sources/VideoSource.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class ofFbo;
class VideoSourceSettings;

// Every video source of the graph by id: added with a feedback ring and a layout subscription,
// rendered once per frame before the graph. Main thread only.
class VideoSourceService : public ConfigurableService {
public:
  static VideoSourceService *getService();

  // The "sources" section: each source's JSON under its id.
  nlohmann::json config() override;
  void loadConfig(nlohmann::json data) override;
  // Rebuilds each member by its kind; returns the member names in order.
  std::vector<std::string> loadVideoSources(nlohmann::json data);

  // Stores the source under id (its own id), gives it its ring, loads json when it is an
  // object, sets it up and follows layout changes.
  void addVideoSource(std::shared_ptr<VideoSource> source, const std::string &id, nlohmann::json json);
  void removeVideoSource(const std::string &id);
  // Tears down and forgets every source; saves nothing.
  void clear();
  // Every active source: its frame, its built-in effects, then its feedback ring.
  void updateVideoSources();
  std::vector<std::shared_ptr<VideoSource>> videoSources();
  std::shared_ptr<VideoSource> videoSourceForId(const std::string &id);
  void makeFeedbackSource(std::shared_ptr<VideoSource> source);
  // A new 426 x 240 frame of the Octahedron generator, the effect previews' input.
  std::shared_ptr<ofFbo> defaultPreviewFrame();
  std::shared_ptr<VideoSourceSettings> defaultVideoSourceSettings();

  std::map<std::string, std::shared_ptr<VideoSource>> videoSourceMap;

private:
  VideoSourceService() = default;
};

#include "app/Formatting.h"
#include "sources/VideoSourceService.h"

// Factories of the kinds whose classes are still to come: each logs and makes nothing. A kind's
// class brings its own factory and takes its entry out of this file.

std::shared_ptr<VideoSource> VideoSourceService::makeTextVideoSource(std::string, std::string id, nlohmann::json,
                                                                     float, float) {
  logMessage("Text sources are not available yet: %s not made", id.c_str());
  return nullptr;
}

std::shared_ptr<VideoSource> VideoSourceService::makeTypewriterVideoSource(std::string, std::string id,
                                                                           nlohmann::json, float, float) {
  logMessage("Typewriter text sources are not available yet: %s not made", id.c_str());
  return nullptr;
}

std::shared_ptr<VideoSource> VideoSourceService::makeScrollingTextVideoSource(std::string, std::string id,
                                                                              nlohmann::json, float, float) {
  logMessage("Scrolling text sources are not available yet: %s not made", id.c_str());
  return nullptr;
}

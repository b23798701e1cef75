/*
 * Tracks the rings by id and, separately, which consumer reads which ring. The consumer map
 * decides how long frames live: the first reader of a ring makes its buffers through resize, and
 * the departure of the last one clears them. FeedbackSource asks isConsumed before it accepts a
 * push, so the two maps also control which nodes pay for recording. setup must run first, because
 * rings without frames fall back to the default ring it makes.
 */
#include "graph/FeedbackSourceService.h"

#include "core/Formatting.h"
#include "core/Uuid.h"
#include "params/VideoSourceSettings.h"

void FeedbackSourceService::setup() {
  auto settings = std::make_shared<VideoSourceSettings>(generateUuid(), 0);
  defaultFeedbackSource = std::make_shared<FeedbackSource>(generateUuid(), settings);
  registerFeedbackSource(defaultFeedbackSource);
  defaultFeedbackSource->resize();
}

void FeedbackSourceService::registerFeedbackSource(std::shared_ptr<FeedbackSource> source) {
  if (!source) return;
  if (sources.count(source->id)) logMessage("Reregistering FeedbackSource %s", source->id.c_str());
  sources[source->id] = source;
}

void FeedbackSourceService::removeFeedbackSource(const std::string &id) {
  auto found = sources.find(id);
  if (found == sources.end()) {
    logMessage("Tried to remove FeedbackSource %s, but it doesn't exist", id.c_str());
    return;
  }
  auto source = found->second;
  // The local copy above keeps the ring alive past the erase, so its frames can still be cleared.
  sources.erase(found);
  if (source) source->frames.clear();
}

std::shared_ptr<FeedbackSource> FeedbackSourceService::feedbackSourceForId(const std::string &id) {
  auto found = sources.find(id);
  return found == sources.end() ? nullptr : found->second;
}

void FeedbackSourceService::setConsumer(const std::string &consumerId, std::shared_ptr<FeedbackSource> source) {
  if (!source) return;
  bool held = false;
  for (auto &[consumer, ring] : consumers)
    if (ring == source) held = true;
  // Only a ring without readers is resized. Doing it for a second reader would wipe the history
  // the first one is using.
  if (!held) source->resize();
  consumers[consumerId] = source;
}

void FeedbackSourceService::removeConsumer(const std::string &consumerId) {
  auto found = consumers.find(consumerId);
  if (found == consumers.end()) return;
  auto ring = found->second;
  // The entry goes before isConsumed is asked, otherwise the leaving consumer would still count as
  // a reader and the frames would stay.
  consumers.erase(found);
  // The default ring keeps its frames for the next reader that falls back to it.
  if (ring && ring != defaultFeedbackSource && !isConsumed(ring->id)) ring->frames.clear();
}

bool FeedbackSourceService::isConsumed(const std::string &id) {
  for (auto &[consumer, ring] : consumers)
    if (ring && ring->id == id) return true;
  return false;
}

void FeedbackSourceService::resizeAll() {
  for (auto &[id, source] : sources)
    if (source && !source->frames.empty()) source->resize();
}

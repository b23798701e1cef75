#pragma once
#include "core/ServiceContext.h"

#include <cstddef>
#include <deque>
#include <functional>

// Catalogue previews (effect and generator tiles) waiting to be drawn. While deferred, the app
// draws them a few per frame after its first frame, so start-up does not wait for every GLSL
// program of the catalogue; otherwise (tests, tools) each one is drawn as it is queued. Main
// thread only.
class PreviewQueue : public ContextService<PreviewQueue> {
public:
  // Draws the preview now, or queues it while deferred.
  void enqueue(std::function<void()> render);
  // The same, queued ahead of what waits: cheap pictures the first screen shows (the strand
  // templates of the welcome screen) need not wait for a catalogue of shader previews.
  void enqueueFirst(std::function<void()> render);
  // Previews queued before deferral ends stay queued until drained.
  void setDeferred(bool deferred);
  // Draws queued previews in queue order until the time budget is spent; at least one.
  void runFor(double budgetMs);
  // Draws every queued preview.
  void drain();
  size_t pending() const { return queue.size(); }

private:
  friend class ServiceContext;
  PreviewQueue() = default;
  void add(std::function<void()> render, bool first);
  bool deferred = false;
  std::deque<std::function<void()>> queue;
};

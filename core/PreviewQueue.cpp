/*
 * Runs preview renders at once or holds them in a double-ended queue, depending on the deferred
 * flag. Empty functions are dropped on entry, so whatever is taken off the queue can be called.
 */
#include "core/PreviewQueue.h"

#include <chrono>

void PreviewQueue::enqueue(std::function<void()> render) { add(std::move(render), false); }

// Successive calls come out in reverse: A then B queued this way draws B first.
void PreviewQueue::enqueueFirst(std::function<void()> render) { add(std::move(render), true); }

void PreviewQueue::add(std::function<void()> render, bool first) {
  if (!render) return;
  if (!deferred)
    render();
  else if (first)
    queue.push_front(std::move(render));
  else
    queue.push_back(std::move(render));
}

void PreviewQueue::setDeferred(bool deferredNow) { deferred = deferredNow; }

void PreviewQueue::runFor(double budgetMs) {
  auto start = std::chrono::steady_clock::now();
  while (!queue.empty()) {
    // Taken off first: a render may queue another one.
    auto render = std::move(queue.front());
    queue.pop_front();
    render();
    // Checked only after a render, so a slow one can overrun the budget.
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= budgetMs)
      break;
  }
}

// Also draws what the renders queue meanwhile.
void PreviewQueue::drain() {
  while (!queue.empty()) {
    auto render = std::move(queue.front());
    queue.pop_front();
    render();
  }
}

/*
 * Reads which node each open window shows before a run of an edit and again after it, and keeps
 * the differences as moves. A reverse run uses the stored moves to send windows back, then records
 * its own, so undo and redo can alternate.
 */
#include "editor/OutputWindowMoves.h"

#include "editor/NodeSnapshot.h"
#include "sources/OutputWindow.h"
#include "sources/VideoSourceService.h"

void OutputWindowMoves::first(const std::function<void()> &run) {
  auto before = shown();
  run();
  keep(before);
}

void OutputWindowMoves::reverse(const std::function<void()> &run) {
  auto before = shown();
  run();
  auto service = VideoSourceService::getService();
  for (auto &[window, node] : before) {
    if (!open(window)) continue;
    // A window with no matching move has its earlier node as target, so any shift this run gives
    // it is reversed.
    auto target = node;
    for (auto &move : moves)
      if (move.window.lock() == window && move.to.lock() == node) target = move.from.lock();
    // A node that left the graph keeps the window where its leaving took it.
    if (target && target != window->connectable && NodeSnapshot::inGraph(target))
      service->moveOutputWindow(window->connectable, target);
  }
  keep(before);
}

OutputWindowMoves::Shown OutputWindowMoves::shown() {
  Shown result;
  for (auto &[id, window] : VideoSourceService::getService()->outputWindowMap)
    if (window && window->connectable) result.emplace_back(window, window->connectable);
  return result;
}

bool OutputWindowMoves::open(const std::shared_ptr<OutputWindow> &window) {
  if (!window->connectable) return false;
  auto &windows = VideoSourceService::getService()->outputWindowMap;
  // Windows are stored by node id, so one counts as open only while its current node's id leads to
  // it.
  auto stored = windows.find(window->connectable->id());
  return stored != windows.end() && stored->second == window;
}

void OutputWindowMoves::keep(const Shown &before) {
  moves.clear();
  for (auto &[window, node] : before)
    if (open(window) && window->connectable != node) moves.push_back({window, node, window->connectable});
}

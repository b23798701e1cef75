#pragma once
#include "UnreadableFile.h"

#include <imgui.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ax::NodeEditor {

// What the editor keeps in its settings file: node positions by id, the selected nodes and the view.
struct EditorSettings {
  std::map<uint64_t, ImVec2> nodePositions;
  std::vector<uint64_t> selectedNodes;
  bool hasView = false;
  ImVec2 viewOrigin;
  float viewZoom = 1.0f;
  ImVec2 viewSize; // the canvas size in screen pixels the view was laid out for
  // The file could not be read, or was not used as it was, and could not be kept aside: saving
  // over it would lose it.
  std::optional<FileHold> hold;
  // The file read whole but was not used as it was, and is copied aside: the next save writes a
  // good file in its place.
  bool copiedAside = false;

  // A missing file gives empty settings; an unreadable or corrupt one is logged and gives empty
  // settings; a bad entry is logged and skipped. An unreadable file gets a second name, and one
  // that is corrupt or holds a bad entry a copy, before any save replaces it.
  static EditorSettings load(const std::string &path);
  // Written whole to a temporary file, synced and renamed over the old one; false (logged) on
  // failure.
  bool save(const std::string &path) const;
  // Before a save over a held file, tries again to keep its bytes: true when the save may go on,
  // with the hold gone once they are kept; where no file was there to keep, the caller ends the
  // hold only once its save is written. False (logged) while they still cannot be kept.
  static bool releaseHold(const std::string &path, std::optional<FileHold> &hold);
};

} // namespace ax::NodeEditor

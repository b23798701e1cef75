/*
 * Turns the editor's settings into JSON and back, and looks after the bytes of a file it could not
 * fully use. Once the text parses as an object, nodes, selection and view are checked separately,
 * so damage in one leaves the others usable. If anything was dropped, the file is copied aside
 * before load returns. When the bytes cannot be kept, a hold travels back with the settings; save
 * does not look at it, so a caller has to pass releaseHold first.
 */
#include "node_editor/EditorSettings.h"

#include "AtomicFile.h"
#include "JsonReader.h"
#include "ofLog.h"
#include "UnreadableFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace ax::NodeEditor {

namespace {

const char *logModule = "NodeEditor";

bool finite(const ImVec2 &v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A missing member makes at() throw, so callers run this inside a try block that drops the entry
// or section.
ImVec2 readPoint(const nlohmann::json &j) { return ImVec2(JsonReader::floatValue(j.at("x")), JsonReader::floatValue(j.at("y"))); }

nlohmann::json point(const ImVec2 &v) { return {{"x", v.x}, {"y", v.y}}; }

// The file read whole but is not used as it is, and the editor saves over it when it goes: its
// bytes are copied beside it first, else nothing is saved over them.
void keepBroken(const std::string &path, EditorSettings &settings) {
  std::string why;
  const std::string copy = keepBrokenCopy(path, why);
  if (copy.empty()) {
    ofLogError(logModule) << "Cannot keep a copy of " << path << " (" << why
                          << "): nothing is saved over it until it can be kept.";
    // Broken means the bytes were read but not usable as they were; load sets Unreadable when the
    // reading itself failed.
    settings.hold = FileHold::Broken;
  } else {
    ofLogWarning(logModule) << "Kept a copy of " << path << " as it was as " << copy << ".";
  }
  // Exactly one of the two outcomes is reported: a hold without a copy, or this flag with one.
  settings.copiedAside = !copy.empty();
}

} // namespace

EditorSettings EditorSettings::load(const std::string &path) {
  EditorSettings settings;
  if (path.empty())
    return settings;
  std::string text;
  const int error = readWholeFile(path, text);
  // With no file at that path there is nothing to lose, so defaults go back without a log entry or
  // a hold.
  if (error == ENOENT || error == ENOTDIR)
    return settings;
  if (error) {
    // The editor saves over the file when it goes: its bytes get a second name first, else
    // nothing is saved over them.
    std::string why;
    const std::string aside = keepUnreadableAside(path, why);
    ofLogError(logModule) << "Cannot read " << path << ": " << std::strerror(error) << ". "
                          << (aside.empty() ? "It cannot be kept aside (" + why +
                                                  "): nothing is saved over it until it reads or can be kept."
                                            : "It is kept as " + aside + ", which no save replaces.");
    if (aside.empty())
      settings.hold = FileHold::Unreadable;
    return settings;
  }

  nlohmann::json json;
  try {
    json = JsonReader::parse(text);
    // Text such as [1, 2] parses, but contains() would then find none of the keys, and the file
    // would pass for empty settings without being copied.
    if (!json.is_object())
      throw std::runtime_error("not a JSON object");
  } catch (const std::exception &e) {
    ofLogError(logModule) << "Ignoring settings file " << path << ": " << e.what();
    if (!text.empty()) // an empty file holds nothing to keep
      keepBroken(path, settings);
    return settings;
  }

  bool skipped = false;
  if (json.contains("nodes")) {
    for (const auto &[key, value] : json["nodes"].items()) {
      // The try sits inside the loop, so a bad entry costs only itself and the remaining nodes
      // still load.
      try {
        const uint64_t id = std::stoull(key);
        const ImVec2 position = readPoint(value);
        // Id 0 is refused because the public queries use it to answer that there is no node.
        if (id == 0 || !finite(position))
          throw std::runtime_error("invalid node entry");
        settings.nodePositions[id] = position;
      } catch (const std::exception &e) {
        ofLogError(logModule) << "Skipping node " << key << " in " << path << ": " << e.what();
        skipped = true;
      }
    }
  }
  if (json.contains("selection")) {
    try {
      // The selection is taken whole or not at all: in [3, 5, -1] the first two ids are already
      // stored when -1 throws, and the handler clears them again.
      for (const auto &id : json["selection"]) {
        if (!id.is_number_unsigned())
          throw std::runtime_error("node ids are whole numbers");
        settings.selectedNodes.push_back(id.get<uint64_t>());
      }
    } catch (const std::exception &e) {
      ofLogError(logModule) << "Skipping selection in " << path << ": " << e.what();
      settings.selectedNodes.clear();
      skipped = true;
    }
  }
  if (json.contains("view")) {
    try {
      const auto &view = json["view"];
      // All values are read into locals and checked before any is assigned, so a bad zoom cannot
      // leave a new origin beside the default size.
      const ImVec2 origin = readPoint(view.at("origin"));
      const ImVec2 size = readPoint(view.at("size"));
      const float zoom = JsonReader::floatValue(view.at("zoom"));
      if (!finite(origin) || !finite(size) || !std::isfinite(zoom) || zoom <= 0)
        throw std::runtime_error("invalid view");
      settings.viewOrigin = origin;
      settings.viewSize = size;
      settings.viewZoom = zoom;
      settings.hasView = true;
    } catch (const std::exception &e) {
      ofLogError(logModule) << "Skipping view in " << path << ": " << e.what();
      skipped = true;
    }
  }
  // One copy after all sections covers any number of skipped entries. It is needed because a later
  // save writes only what was accepted here.
  if (skipped)
    keepBroken(path, settings);
  return settings;
}

bool EditorSettings::save(const std::string &path) const {
  // An empty path means there is no settings file, as in load; true keeps the caller from treating
  // that as a failed save.
  if (path.empty())
    return true;
  // Starting from an explicit object writes {} when there are no positions; a default json value
  // would be written as null.
  nlohmann::json nodes = nlohmann::json::object();
  // JSON keys must be strings, so id 42 is written as "42" and load parses it back. Selected ids
  // stay numbers, which is what load insists on.
  for (const auto &[id, position] : nodePositions)
    nodes[std::to_string(id)] = point(position);
  nlohmann::json json = {{"nodes", nodes}, {"selection", selectedNodes}};
  // Leaving the key out lets the next load keep hasView false, instead of taking default values
  // for a stored view.
  if (hasView)
    json["view"] = {{"origin", point(viewOrigin)}, {"zoom", viewZoom}, {"size", point(viewSize)}};

  std::string why;
  if (!writeFileAtomically(path, json.dump(2), &why)) {
    ofLogError(logModule) << "Cannot save settings file " << path << ": " << why;
    return false;
  }
  return true;
}

bool EditorSettings::releaseHold(const std::string &path, std::optional<FileHold> &hold) {
  if (!hold)
    return true;
  std::string kept, why;
  if (!keepHeldBytes(path, *hold, kept, why)) {
    ofLogError(logModule) << "Not saving over " << path << ", which " << why << ".";
    return false;
  }
  // Success without a name leaves the hold set, so the next call tries again rather than returning
  // at the top.
  if (!kept.empty()) {
    ofLogWarning(logModule) << path << " is kept as " << kept << ", which no save replaces.";
    hold.reset();
  }
  return true;
}

} // namespace ax::NodeEditor

#pragma once
#include <nlohmann/json.hpp>
#include <string>

// The longer user-interface texts, from "misc/strings.json".
class UIStrings {
public:
  static inline const std::string MidiConnectivityEnabled = "Midi Connectivity Enabled";
  static inline const std::string OutputWindowUpdatesAutomatically = "Output Window Updates Automatically";

  static void load();
  // The text under the key, or "Undefined" when there is none.
  static std::string text(const std::string &key);

  static nlohmann::json strings;
};

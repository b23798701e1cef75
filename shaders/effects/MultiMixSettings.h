#pragma once
#include "graph/ShaderSettings.h"

#include <map>

// Multi-Mix: one weight per input slot 0 to 9.
class MultiMixSettings : public ShaderSettings {
public:
  static constexpr int Slots = 10;

  MultiMixSettings(std::string shaderId, nlohmann::json j);

  // "Mix 1" to "Mix 10".
  std::vector<std::shared_ptr<Parameter>> mixes;
  // Slot 0 to "Mix 1", and so on.
  std::map<int, std::shared_ptr<Parameter>> mixBySlot;
  // The weights came from a saved node and are kept when its inputs are first counted.
  bool weightsLoaded = false;
};

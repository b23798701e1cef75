/*
 * Creates ten weights, all starting at 0 and without oscillators.
 */
#include "shaders/effects/MultiMixSettings.h"

#include "core/Formatting.h"

MultiMixSettings::MultiMixSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "MultiMix") {
  for (int slot = 0; slot < Slots; slot++) {
    auto mix = std::make_shared<Parameter>(formatString("Mix %d", slot + 1), 0.0f, 0.0f, 1.0f);
    mixes.push_back(mix);
    // Shares the object in mixes, so a change through either is seen in both.
    mixBySlot[slot] = mix;
  }
  // Missing or empty "param" counts as nothing saved.
  weightsLoaded = j.is_object() && j.contains("param") && j["param"].is_object() && !j["param"].empty();
  listParameters(mixes, {}, j);
}

#pragma once
#include "core/ShaderType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ofFbo;
class Shader;

// A node's built-in effects, which rework the node's own frame in place. Each is an ordinary
// catalogue effect made by the graph's factory but never added to the graph; an effect is on
// while its header in the node's "Extra Settings" panel is open. Nothing of them is saved.
class OptionalShaders {
public:
  OptionalShaders() = default;
  OptionalShaders(const OptionalShaders &) = delete;
  OptionalShaders &operator=(const OptionalShaders &) = delete;
  // Takes the effects' Parameters out of the registries.
  ~OptionalShaders();

  std::vector<std::shared_ptr<Shader>> shaders;

  // The types of a video source's list and of an effect node's list, in order.
  static const std::vector<ShaderType> SourceTypes;
  static const std::vector<ShaderType> ShaderTypes;

  // Fills the source list with its presets, once.
  void populate();
  void apply(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> scratch) { apply(shaders, frame, scratch); }
  // The "Extra Settings" panel; each header carries its effect's id.
  void drawSettings() { drawSettings(shaders); }

  // Made by the factory with defaults and marked optional; types without a class are skipped.
  static std::vector<std::shared_ptr<Shader>> make(const std::vector<ShaderType> &types);
  // Each enabled effect, in list order, renders frame into scratch, which is then copied back.
  static void apply(const std::vector<std::shared_ptr<Shader>> &effects, std::shared_ptr<ofFbo> frame,
                    std::shared_ptr<ofFbo> scratch);
  static bool anyEnabled(const std::vector<std::shared_ptr<Shader>> &effects);
  static void drawSettings(const std::vector<std::shared_ptr<Shader>> &effects);
  // Unregisters the Parameters and oscillators of effects that are being dropped.
  static void release(const std::vector<std::shared_ptr<Shader>> &effects);
};

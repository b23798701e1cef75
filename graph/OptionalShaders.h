#pragma once
#include <memory>
#include <vector>

class ofFbo;
class Shader;

// A node's built-in effects, which rework the node's own frame in place.
class OptionalShaders {
public:
  std::vector<std::shared_ptr<Shader>> shaders;

  void apply(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> scratch) { apply(shaders, frame, scratch); }
  // Each enabled effect, in list order, renders frame into scratch, which is then copied back.
  static void apply(const std::vector<std::shared_ptr<Shader>> &effects, std::shared_ptr<ofFbo> frame,
                    std::shared_ptr<ofFbo> scratch);
};

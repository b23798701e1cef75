/*
 * Builds small lists of effects that belong to a node and runs them over that node's frame. make
 * obtains each effect from the graph's factory, populate adds starting values for a video source,
 * and drawSettings turns effects on and off through their panel headers. apply then chains the
 * enabled ones: each reads the frame, renders into scratch, and has its result copied back, so the
 * next effect works on what the previous one produced.
 */
#include "graph/OptionalShaders.h"

#include "core/Formatting.h"
#include "core/Uuid.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"

#include <imgui.h>

const std::vector<ShaderType> OptionalShaders::SourceTypes = {
    ShaderTypeHSB,    ShaderTypeTransform,         ShaderTypeRotate,       ShaderTypeDoubleBlur,
    ShaderTypeMirror, ShaderTypeColorKeyMaskMaker, ShaderTypeLumaMaskMaker};
const std::vector<ShaderType> OptionalShaders::ShaderTypes = {
    ShaderTypeHSB,    ShaderTypeBackground, ShaderTypeTransform,         ShaderTypeRotate,
    ShaderTypeDoubleBlur, ShaderTypeMirror, ShaderTypeColorKeyMaskMaker, ShaderTypeLumaMaskMaker};

namespace {
// The float, the truncated integer and the boolean value, as a preset sets them.
void preset(Shader &effect, const std::string &name, float value) {
  // A name the effect does not have is skipped. The integer is truncated, so 0.1 is stored as 0,
  // while the boolean becomes true whatever the value.
  if (auto parameter = effect.settings->findParameter(name)) {
    parameter->value = value;
    parameter->intValue = static_cast<int>(value);
    parameter->boolValue = true;
  }
}
} // namespace

OptionalShaders::~OptionalShaders() { release(shaders); }

std::vector<std::shared_ptr<Shader>> OptionalShaders::make(const std::vector<ShaderType> &types) {
  std::vector<std::shared_ptr<Shader>> effects;
  auto graph = ShaderChainerService::getService();
  for (ShaderType type : types) {
    auto effect = graph->shaderForType(type, generateUuid(), nullptr);
    // The factory returns null for a type it cannot build, so the result may be shorter than the
    // list of types.
    if (!effect) continue;
    effect->optional = true;
    effects.push_back(effect);
  }
  return effects;
}

void OptionalShaders::populate() {
  // A source added again (an undone removal) keeps the list it has.
  if (!shaders.empty()) return;
  for (auto &effect : make(SourceTypes)) {
    if (effect->type() == ShaderTypeColorKeyMaskMaker) {
      preset(*effect, "Draw Miss", 1);
      preset(*effect, "Tolerance", 0.1f);
      // Opaque black, given as a new array so that no other parameter shares the colour object.
      if (auto color = effect->settings->findParameter("Color"))
        color->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{0, 0, 0, 1});
    } else if (effect->type() == ShaderTypeLumaMaskMaker) {
      preset(*effect, "Draw Input", 1);
    }
    shaders.push_back(effect);
  }
}

bool OptionalShaders::anyEnabled(const std::vector<std::shared_ptr<Shader>> &effects) {
  for (auto &effect : effects)
    if (effect && effect->enabled) return true;
  return false;
}

void OptionalShaders::apply(const std::vector<std::shared_ptr<Shader>> &effects, std::shared_ptr<ofFbo> frame,
                            std::shared_ptr<ofFbo> scratch) {
  for (auto &effect : effects) {
    if (!effect || !effect->enabled) continue;
    // Scratch still holds the previous effect's result, which would show through wherever this
    // effect draws transparent pixels.
    scratch->begin();
    ofClear(0, 0, 0, 0);
    scratch->end();
    // The effect samples frame while it draws, so it needs a separate target; the copy below
    // brings the result back.
    effect->shade(frame, scratch);
    frame->begin();
    ofClear(0, 0, 0, 0);
    scratch->draw(0, 0, frame->getWidth(), frame->getHeight());
    frame->end();
  }
}

void OptionalShaders::drawSettings(const std::vector<std::shared_ptr<Shader>> &effects) {
  // A closed panel returns before the loop, so the effects keep their last enabled state and go on
  // being applied.
  if (!ImGui::CollapsingHeader("Extra Settings")) return;
  for (auto &effect : effects) {
    if (!effect) continue;
    // The effect's own id: a header's open state belongs to this node's effect alone.
    effect->enabled =
        ImGui::CollapsingHeader(formatString("%s##%s", effect->name().c_str(), effect->shaderId.c_str()).c_str());
    if (effect->enabled) effect->drawSettings();
  }
}

void OptionalShaders::release(const std::vector<std::shared_ptr<Shader>> &effects) {
  for (auto &effect : effects)
    if (effect && effect->settings) effect->settings->unregisterParameters();
}

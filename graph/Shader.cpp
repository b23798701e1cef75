/*
 * Implements the life of an effect node: its buffers, its built-in effects, and the walk that
 * renders a chain. traverseFrame shades a node into its canvas, runs the built-in effects over it,
 * passes the canvas to the nodes below, and only then records it in the node's feedback ring. A
 * static pass counter, raised by beginRenderPass before the walk, is compared with each node's own
 * stamp to tell which nodes have been reached. Once the walk is done, clearStalePicture uses that
 * same stamp to empty canvases that were left out.
 */
#include "graph/Shader.h"

#include "core/ConfigKeys.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "core/Uuid.h"
#include "graph/Connection.h"
#include "graph/FeedbackSource.h"
#include "graph/OptionalShaders.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "params/ParameterService.h"
#include "params/VideoSourceSettings.h"

#include <ctime>

// Starts at 1 while a new node's renderedPass is 0, so a node that has not been rendered does not
// count as reached.
uint64_t Shader::currentRenderPass = 1;

namespace {
ImVec4 colorForName(const std::string &name) {
  int32_t sum = 0;
  // The signed cast gives the same sum on platforms where char is unsigned. Masking with 7 then
  // yields an index from 0 to 7 even for a negative sum: "AB" gives 65 + 66 = 131, and 131 & 7 is
  // 3.
  for (char c : name) sum += static_cast<int8_t>(c);
  return ConfigKeys::ShaderColorPalette[sum & 7];
}

ImTextureID textureId(const std::shared_ptr<ofFbo> &fbo) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fbo->getTexture().getId()));
}
} // namespace

Shader::Shader(ShaderSettings *settings)
    : settings(settings), nodeColor(colorForName(settings->name)), shaderId(settings->shaderId),
      canvas(std::make_shared<ofFbo>()), scratch(std::make_shared<ofFbo>()),
      creationStamp(static_cast<uint32_t>(std::time(nullptr))) {}

Shader::~Shader() { OptionalShaders::release(optionalShaders); }

std::string Shader::id() { return shaderId; }

std::string Shader::name() { return shaderTypeName(type()); }

std::shared_ptr<Settings> Shader::settingsRef() { return settings; }

std::shared_ptr<ofFbo> Shader::inputFrame() {
  for (auto &[slot, connection] : inputs)
    if (connection && connection->start) return connection->start->frame();
  return nullptr;
}

std::shared_ptr<VideoSourceSettings> Shader::sourceSettings() {
  std::set<std::shared_ptr<Connectable>> visited;
  auto source = upstreamOfType(ConnectableTypeSource, visited);
  // Without a source upstream the caller gets new default settings instead of null.
  if (!source) return std::make_shared<VideoSourceSettings>(generateUuid(), 0);
  return source->sourceSettings();
}

std::shared_ptr<ofFbo> Shader::frame() { return canvas; }

void Shader::drawPreview(float divisor) {
  if (!canvas->isAllocated()) return;
  ImGui::Image(textureId(canvas), LayoutStateService::getService()->previewSize(divisor), ImVec2(0, 0),
               ImVec2(1, 1));
}

void Shader::drawPreviewSized(ImVec2 size) { drawFrameRounded(canvas, size); }

std::string Shader::imguiLabel() { return formatString("%s##%s", name().c_str(), shaderId.c_str()); }

bool Shader::allowsAuxOutput() {
  ShaderType t = type();
  return t == ShaderTypeFeedback || t == ShaderTypeColorKeyMaskMaker || t == ShaderTypeLumaMaskMaker;
}

nlohmann::json Shader::serialize() {
  nlohmann::json j = settings->serialize();
  j["shaderType"] = static_cast<int>(type());
  j["shaderId"] = settings->shaderId;
  j["x"] = settings->x->value;
  j["y"] = settings->y->value;
  return j;
}

void Shader::allocateFrames() {
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  canvas->allocate(static_cast<int>(size.x), static_cast<int>(size.y), GL_RGBA);
  scratch->allocate(static_cast<int>(size.x), static_cast<int>(size.y), GL_RGBA);
}

void Shader::releaseFrames() {
  holdsPicture = false;
  // Fresh unallocated objects replace the buffers, not null: other code calls isAllocated on the
  // canvas without a null check.
  canvas = std::make_shared<ofFbo>();
  scratch = std::make_shared<ofFbo>();
  for (auto &effect : optionalShaders)
    if (effect) effect->releaseFrames();
}

void Shader::markParametersActive() {
  for (auto &parameter : settings->parameters)
    if (parameter) parameter->active = true;
}

void Shader::setAudioUniform(const std::vector<float> &values) {
  std::vector<float> copy = values;
  if (copy.size() == 256) shader.setUniform1fv("audio", copy.data(), 256);
}

void Shader::removeAuxConnections() {
  if (!hasOutputAtSlot(auxOutputSlot)) return;
  // Iterates over a copy, because removing a connection changes the output list.
  auto connections = outputs[auxOutputSlot];
  for (auto &connection : connections)
    if (connection) ShaderChainerService::getService()->removeConnection(connection->id);
}

void Shader::beginRenderPass() { currentRenderPass++; }

void Shader::traverseFrame(std::shared_ptr<ofFbo> input, int depth) {
  // The graph refuses links that close a cycle; this keeps a bad graph from recursing anyway.
  if (renderedPass == currentRenderPass) {
    logMessage("Shader %s reached twice in one frame, skipping", shaderId.c_str());
    return;
  }
  if (!active) {
    // An inactive node keeps its canvas as it is. Marking the chain below as reached stops
    // clearStalePicture from emptying those pictures as well.
    holdChain();
    return;
  }
  // Stamped before anything below is visited, so a second path to this node in the same pass stops
  // at the check above.
  renderedPass = currentRenderPass;
  holdsPicture = true;

  bool shading = !sourceInactive || alwaysShade();
  // The clear is left to shade only when shade will run, has an input and promises to clear. In
  // the other cases last frame's picture would remain in the canvas, for instance while the source
  // is paused.
  if (!shading || !input || !shadeClearsCanvas()) {
    canvas->begin();
    ofClear(0, 0, 0, 0);
    canvas->end();
  }
  markParametersActive();
  if (shading) shade(input, canvas);
  applyOptionalShaders();

  bool terminal = true;
  // A slot may be present with an empty list, so the lists are checked and not just the map.
  for (auto &[slot, list] : outputs)
    if (!list.empty()) terminal = false;
  if (terminal) {
    auto parameterService = ParameterService::getService();
    // The comparison is strict, so of two chains with equal depth the one met first keeps the
    // entry.
    if (depth > parameterService->deepestShaderDepth) {
      parameterService->deepestShaderId = shaderId;
      parameterService->deepestShaderDepth = depth;
    }
  }

  // A copy: the subtree may change these lists while it renders.
  auto downstream = outputs;
  for (auto &[slot, list] : downstream) {
    for (auto &connection : list) {
      // Only links from output 0 into input 0 drive the walk; other links do not cause their end
      // node to render here.
      if (!connection || connection->outputSlot != 0 || connection->inputSlot != 0) continue;
      if (!connection->end || connection->end->connectableType() != ConnectableTypeShader) continue;
      if (ShaderChainerService::getService()->renderStopped()) return;
      auto next = std::static_pointer_cast<Shader>(connection->end);
      // A node that shades while its source is paused hands on a live picture.
      next->sourceInactive = sourceInactive && !alwaysShade();
      next->traverseFrame(canvas, depth + 1);
    }
  }

  // Recorded after the nodes below have rendered, so one of them that reads this ring during the
  // walk sees frames up to the previous pass, not the current picture.
  if (feedbackDestination && feedbackDestination->isConsumed() && feedbackDestination->pushMode == 1)
    feedbackDestination->pushFrame(canvas);
}

void Shader::holdChain() {
  // The stamp doubles as a visited mark: it ends the recursion where branches meet again or links
  // form a loop.
  if (renderedPass == currentRenderPass) return;
  renderedPass = currentRenderPass;
  for (auto &[slot, list] : outputs)
    for (auto &connection : list)
      if (connection && connection->outputSlot == 0 && connection->inputSlot == 0 && connection->end &&
          connection->end->connectableType() == ConnectableTypeShader)
        std::static_pointer_cast<Shader>(connection->end)->holdChain();
}

void Shader::clearStalePicture() {
  // holdsPicture limits the clear to once after the node drops out of the walk, instead of
  // repeating it every pass.
  if (!holdsPicture || reachedThisPass()) return;
  holdsPicture = false;
  if (!canvas->isAllocated()) return;
  canvas->begin();
  ofClear(0, 0, 0, 0);
  canvas->end();
}

void Shader::applyOptionalShaders() { OptionalShaders::apply(optionalShaders, canvas, scratch); }

void Shader::populateOptionalShaders() {
  if (optional || !optionalShaders.empty()) return;
  optionalShaders = OptionalShaders::make(OptionalShaders::ShaderTypes);
}

void Shader::drawOptionalSettings() {
  // A node loaded from a workspace gets its list when the panel first shows.
  populateOptionalShaders();
  OptionalShaders::drawSettings(optionalShaders);
}

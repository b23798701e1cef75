// Drawing one node: preview, header with pins and title, in-node browser, button row.
#include "editor/NodeLayoutView.h"

#include "audio/AudioSourceService.h"
#include "browsers/NodeShaderBrowserView.h"
#include "browsers/NodeVideoSourceBrowserView.h"
#include "browsers/TileItem.h"
#include "editor/CommandExecutor.h"
#include "editor/NodePins.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "params/Settings.h"
#include "sources/ShaderSource.h"
#include "sources/VideoSourceService.h"
#include "widgets/Colors.h"
#include "widgets/CommonViews.h"

#include <imgui_internal.h>

namespace ed = ax::NodeEditor;

namespace {
constexpr size_t TitleBytes = 30;

// Moves relative to the current cursor, so the offsets in drawNodeNew add up from wherever the
// last item left it.
void moveCursor(ImVec2 delta) { ImGui::SetCursorPos(ImGui::GetCursorPos() + delta); }
} // namespace

// Draws the node from top to bottom between BeginNode and EndNode; the check for a missing
// connectable comes before BeginNode so that the pair stays balanced. The pins drawn on the way
// are entered in nodesByPin, through which link dragging and the pin panel find the node a pin
// belongs to.
void NodeLayoutView::drawNodeNew(std::shared_ptr<Node> node) {
  // Copied at the start because a click on the title changes browserNodeId halfway through. The
  // rest of this frame follows the old state, and the browser opens or closes in the next one.
  const ed::NodeId browserOpen = browserNodeId;
  auto c = node->connectable;
  if (!c) return;
  ed::BeginNode(node->id);

  // Centres the preview in the 500 by 280 area: (500 - 498.2) / 2 = 0.9 and (280 - 278.6) / 2 =
  // 0.7.
  moveCursor(ImVec2(0.9f, 0.7f));
  if (node->type == ConnectableTypeShader && node->shader)
    node->shader->drawPreviewSized(ImVec2(498.2f, 278.6f));
  else if (node->source)
    node->source->drawPreviewSized(ImVec2(498.2f, 278.6f));
  // Reserves the preview area in the layout and is also the item that IsItemHovered tests on the
  // next line, so nothing may be submitted between the two.
  ImGui::Dummy(ImVec2(500, 280));
  if (ImGui::IsMouseDoubleClicked(0) && ImGui::IsItemHovered()) VideoSourceService::getService()->openOutputWindow(c);

  moveCursor(ImVec2(20, 20));
  const ImVec2 header = ImGui::GetCursorPos();
  const ImVec2 headerScreen = ImGui::GetCursorScreenPos();
  // Painted straight into the draw list, the background takes no layout space and lies beneath the
  // pins and title drawn after it.
  ImGui::GetWindowDrawList()->AddRectFilled(headerScreen, headerScreen + ImVec2(460, 46),
                                            ImGui::GetColorU32(Colors::NodeInnerRectBackgroundColor), 10);
  ImGui::SetCursorPos(header + ImVec2(10, 0));
  // The row's starting x. Compared with t below, it tells how much width the input pins took.
  const float r = ImGui::GetCursorPosX();

  for (int slot = 0; slot < c->inputCount(); ++slot) {
    nodesByPin[CommonViews::NodeInputPin(node, slot)] = node;
    ImGui::SameLine();
  }

  const float t = ImGui::GetCursorPosX();
  const std::string name = c->name();
  // The title gives up the width the input pins used, which keeps the output pin in the same place
  // whatever their number. If the pins take 60, r - t is -60 and the button is 340 wide instead of
  // 400.
  if (CommonViews::ComboButton(name.substr(0, TitleBytes), c->id(), r - t + 400)) {
    if (browserOpen == node->id) {
      browserNodeId = 0;
    } else {
      browserNodeId = node->id;
      if (node->type == ConnectableTypeShader) {
        // Previews of the effects on this node's input, when it has one. The tile action is
        // always bound to this node, so a choice never swaps the node the browser last served.
        if (c->hasInputAtSlot(0)) ShaderChainerService::getService()->updateShaderPreviews(c->inputFrame());
        nodeShaderBrowserView->setup();
        nodeShaderBrowserView->setCallback([this, node](std::shared_ptr<TileItem> tile) { swapEffect(node, tile); });
      } else {
        nodeVideoSourceBrowserView->setCallback(
            [this, node](std::shared_ptr<TileItem> tile) { swapGenerator(node, tile); });
      }
    }
    ed::SelectNode(node->id, false);
  }

  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 10);
  nodesByPin[CommonViews::NodeOutputPin(node, 0)] = node;

  // Tests the copy from the start of the frame, not browserNodeId, which the title button may just
  // have changed.
  if (browserOpen == node->id) {
    ImGui::Dummy(ImVec2(0, 15));
    if (node->type == ConnectableTypeShader)
      nodeShaderBrowserView->draw();
    else
      nodeVideoSourceBrowserView->draw();
  }

  auto settings = c->settingsRef();
  auto audioParameter = settings ? settings->audioReactiveParameter : nullptr;
  const int count = audioParameter ? 4 : 3;
  // Shares the 460 wide row among the buttons after taking off the gaps of 8. Four buttons get
  // (460 - 24) / 4 = 109 each, three get (460 - 16) / 3 = 148.
  const float w = (460.0f - 8.0f * (count - 1)) / count;
  moveCursor(ImVec2(20, 10));
  const std::string id = c->id();
  if (audioParameter) {
    if (CommonViews::IconButton(id, audioParameter->driver ? "no-music.png" : "music.png", false, w, 48, 3, 2))
      toggleAudioFollow(node);
    ImGui::SameLine(0, 8);
  }
  if (CommonViews::IconButton(id, c->active ? "pause.png" : "play.png", false, w, 48, 3, 2)) c->active = !c->active;
  ImGui::SameLine(0, 8);
  if (CommonViews::IconButton(id, "save.png", false, w, 48, 3, 2)) saveStrandForNode(node);
  ImGui::SameLine(0, 8);
  if (CommonViews::IconButton(id, "fullscreen.png", false, w, 48, 3, 2))
    VideoSourceService::getService()->openOutputWindow(c);

  // The second output pin is drawn near the middle of the lower edge and registered under
  // auxOutputSlot, so a link dragged from it resolves to that slot rather than 0.
  if (node->type == ConnectableTypeShader && node->shader && node->shader->allowsAuxOutput()) {
    ImGui::Dummy(ImVec2(500, 10));
    moveCursor(ImVec2(230, 0));
    nodesByPin[CommonViews::NodeOutputPin(node, auxOutputSlot)] = node;
    ImGui::Dummy(ImVec2(500, 10));
  } else {
    ImGui::Dummy(ImVec2(500, 20));
  }
  ed::EndNode();
}

// A parameter that already has a driver is released. Otherwise it is bound to the selected audio
// source's "BPM" parameter while beat analysis runs, or to "Loudness" when it doesn't. Without a
// source or a parameter of that name nothing changes.
void NodeLayoutView::toggleAudioFollow(std::shared_ptr<Node> node) {
  auto settings = node && node->connectable ? node->connectable->settingsRef() : nullptr;
  auto parameter = settings ? settings->audioReactiveParameter : nullptr;
  if (!parameter) return;
  if (parameter->driver) {
    parameter->clearDriver();
    return;
  }
  auto source = AudioSourceService::getService()->selectedAudioSource;
  if (!source) return;
  const std::string wanted = source->analysis.beatRunning ? "BPM" : "Loudness";
  for (auto &candidate : source->analysis.audioParameters) {
    if (!candidate || candidate->name != wanted) continue;
    // Runs only once a matching parameter is found, so a failed search doesn't start the source.
    // The check on active is needed because toggle on a running source would switch it the other
    // way.
    if (!source->active) source->toggle();
    parameter->setDriver(candidate);
    return;
  }
}

void NodeLayoutView::swapEffect(std::shared_ptr<Node> node, std::shared_ptr<TileItem> tile) {
  // Closes the browser before the checks, so it goes away even when the swap comes to nothing.
  browserNodeId = 0;
  if (!node || !node->shader || !tile) return;
  auto replacement = CommandExecutor::getService()->replaceShader(node->shader, ShaderType(tile->shaderType));
  // A type without a class leaves the node as it was.
  if (!replacement) return;
  // The old record goes only after the replacement exists. The node argument still holds that
  // record, so its shader id and position can be read after the erase.
  nodesById.erase(node->shader->shaderId);
  auto record = makeNode(replacement->shaderId, ConnectableTypeShader, replacement->name(), replacement);
  ed::SetNodePosition(record->id, node->position);
  // Drops a selection that could still refer to the shader just replaced.
  ShaderChainerService::getService()->selectedConnectable = nullptr;
  ed::ClearSelection();
  ed::SelectNode(record->id, false);
}

// Replaces the generator inside a shader source. Unlike swapEffect, the new record is entered
// under the id of the old source.
void NodeLayoutView::swapGenerator(std::shared_ptr<Node> node, std::shared_ptr<TileItem> tile) {
  browserNodeId = 0;
  if (!node || !node->source || !tile || node->source->type != VideoSourceTypeShader) return;
  // A tile without a generator (a camera, a media file) names nothing to swap to.
  if (tile->shaderType == ShaderTypeNone) return;
  ShaderSourceType code = -1;
  // Searches backwards from the tile's shader type to a source type, since the known mapping runs
  // the other way. Types without a generator are passed over, the first match wins, and -1 left in
  // code means there was none.
  for (ShaderSourceType candidate = 0; candidate < ShaderSourceTypeCount; ++candidate)
    if (shaderSourceTypeHasGenerator(candidate) && shaderTypeForShaderSourceType(candidate) == tile->shaderType) {
      code = candidate;
      break;
    }
  if (code < 0) return;
  const std::string id = node->source->sourceId;
  auto replacement = CommandExecutor::getService()->replaceShaderSource(node->source, code);
  if (!replacement) return;
  // The old record has to go before makeNode, because both use the same id.
  nodesById.erase(id);
  auto record = makeNode(id, ConnectableTypeSource, replacement->name(), replacement);
  ed::SetNodePosition(record->id, node->position);
  ed::SelectNode(record->id, false);
}

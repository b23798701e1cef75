// Deleting nodes, drawing links between pins and the node context menu.
#include "editor/NodeLayoutView.h"

#include "core/Formatting.h"
#include "editor/CommandExecutor.h"
#include "graph/Connection.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "platform/linux/FolderRevealer.h"
#include "sources/ShaderSource.h"
#include "sources/VideoSourceService.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace ed = ax::NodeEditor;

namespace {
// The slot whose pin this is, or -1.
int slotOfPin(const std::map<int, ed::PinId> &pins, ed::PinId pin) {
  for (auto &[slot, id] : pins)
    if (id == pin) return slot;
  return -1;
}
} // namespace

void NodeLayoutView::deleteNode(std::shared_ptr<Node> node) {
  if (!node) return;
  if (ed::IsNodeSelected(node->id)) ed::ClearSelection();
  if (node->type == ConnectableTypeShader && node->shader) {
    if (!blendDeleted && node->shader->type() == ShaderTypeBlend) blendDeleted = true;
    CommandExecutor::getService()->removeShader(node->shader);
  } else if (node->type == ConnectableTypeSource && node->source) {
    CommandExecutor::getService()->removeVideoSource(node->source);
  }
}

bool NodeLayoutView::closesCycle(const std::shared_ptr<Connectable> &start, const std::shared_ptr<Connectable> &end) {
  return start && end && end->reaches(start);
}

void NodeLayoutView::handleNewLink() {
  ed::PinId startPin = 0, endPin = 0;
  if (!ed::QueryNewLink(&startPin, &endPin)) return;
  if (startPin == endPin || !startPin || !endPin) return;
  auto a = nodesByPin.find(startPin), b = nodesByPin.find(endPin);
  if (a == nodesByPin.end() || b == nodesByPin.end() || !a->second || !b->second) return;
  auto start = a->second, end = b->second;
  const int inputSlot = slotOfPin(end->inputs, endPin);
  const int outputSlot = slotOfPin(start->outputs, startPin);

  if (inputSlot < 0) {
    // Dropped on an output pin, or dragged from an input pin to an output pin: a blend of the two.
    if (ed::AcceptNewItem()) blendNodes(start->id, end->id);
    return;
  }
  if (end->type != ConnectableTypeShader) return;
  // From an input pin onto another input pin names no output to start from; a link that would
  // feed a node's output back into its own chain would make the graph's walks endless.
  if (outputSlot < 0 || closesCycle(start->connectable, end->connectable)) {
    ed::RejectNewItem();
    return;
  }
  if (!ed::AcceptNewItem()) return;

  auto target = end->connectable;
  int slot = inputSlot;
  // An occupied pin passes the link to the next free input (a Blend always has one); with no
  // free drawn input the link takes the dropped slot's place.
  while (slot < target->inputCount() && target->hasInputAtSlot(slot)) ++slot;
  if (slot >= target->inputCount()) slot = inputSlot;

  std::shared_ptr<Connectable> from;
  if (start->type == ConnectableTypeSource)
    from = start->source;
  else if (start->type == ConnectableTypeShader)
    from = start->shader;
  if (!from || !end->shader) return;
  CommandExecutor::getService()->makeConnection(from, end->shader, connectionTypeFor(start), outputSlot, slot, true);
}

std::string NodeLayoutView::programPath(const std::shared_ptr<Node> &node) {
  std::shared_ptr<Shader> shader;
  if (node && node->type == ConnectableTypeShader) {
    shader = node->shader;
  } else if (node && node->source && node->source->type == VideoSourceTypeShader) {
    shader = std::static_pointer_cast<ShaderSource>(node->source)->shader;
  }
  return shader ? shader->shader.getFragmentPath() : "";
}

bool NodeLayoutView::canEditPrograms() { return FolderRevealer::available(); }

void NodeLayoutView::drawContextMenu() {
  ed::Suspend();
  ed::NodeId clicked = 0;
  if (ed::ShowNodeContextMenu(&clicked)) {
    contextMenuNodeId = clicked;
    ImGui::OpenPopup("Node");
    contextMenuPosition = ImGui::GetMousePos();
  }
  // The canvas draws in its own large font; the menu is in the app's normal one. It opens at
  // the pointer, moved in as far as it takes to lie whole inside the window (its size is known
  // from the frame before it shows).
  ImGui::PushFont(ImGui::GetDefaultFont());
  ImVec2 position = contextMenuPosition;
  char menuName[32];
  ImFormatString(menuName, IM_ARRAYSIZE(menuName), "##Popup_%08x", ImGui::GetID("Node"));
  if (ImGuiWindow *menu = ImGui::FindWindowByName(menuName)) {
    ImVec2 room = ImGui::GetIO().DisplaySize - menu->Size;
    position = ImVec2(std::clamp(position.x, 0.0f, std::max(0.0f, room.x)), std::clamp(position.y, 0.0f, std::max(0.0f, room.y)));
  }
  ImGui::SetNextWindowPos(position, ImGuiCond_Always, ImVec2(0, 0));
  if (ImGui::BeginPopup("Node")) {
    auto record = nodesByEditorId.find(contextMenuNodeId);
    if (record != nodesByEditorId.end()) {
      auto node = record->second;
      const std::string program = programPath(node);
      if (!program.empty() && canEditPrograms() && ImGui::MenuItem("Edit")) FolderRevealer::openFile(program);
      if (ImGui::MenuItem("Save Strand")) saveStrandForNode(node);
      if (ImGui::MenuItem("Share Strand...")) requestShareStrand(node);
      if (ImGui::MenuItem("Delete Node")) deleteNode(node);
      if (ImGui::MenuItem("Debug")) printGraph();
      ImGui::MenuItem("Upload Chain");
      if (ed::GetSelectedObjectCount() == 2 && ImGui::MenuItem("Blend")) {
        ed::NodeId selected[2] = {0, 0};
        ed::GetSelectedNodes(selected, 2);
        blendNodes(selected[0], selected[1]);
      }
      if (ImGui::BeginMenu("Break Connections")) {
        for (auto &connection : node->connectable->allConnections()) {
          if (!connection || !connection->start || !connection->end) continue;
          std::string label = formatString("%s → %s##%s", connection->start->name().c_str(),
                                           connection->end->name().c_str(), connection->id.c_str());
          if (ImGui::MenuItem(label.c_str())) ShaderChainerService::getService()->removeConnection(connection->id);
        }
        ImGui::EndMenu();
      }
    }
    ImGui::EndPopup();
  }
  ImGui::PopFont();
  ed::Resume();
}

void NodeLayoutView::printGraph() {
  auto line = [](const std::string &text) {
    std::cout << text << std::endl;
  };
  line("==========");
  auto graph = ShaderChainerService::getService();
  auto describe = [&](const std::shared_ptr<Connectable> &node) {
    line(formatString("%s - %s. Ins: %d, Outs: %d", node->name().c_str(), node->id().c_str(), int(node->inputs.size()),
                      int(node->outputs.size())));
  };
  for (auto &shader : graph->allShaders()) describe(shader);
  for (auto &source : VideoSourceService::getService()->videoSources()) describe(source);
  for (auto &connection : graph->allConnections())
    if (connection && connection->start && connection->end)
      line(formatString("%s -- %s", connection->start->id().c_str(), connection->end->id().c_str()));
  line("==========");
}

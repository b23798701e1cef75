// The canvas as drop target of the browsers' tiles, and the placement of new nodes.
#include "editor/NodeLayoutView.h"

#include "online/AvailableStrand.h"
#include "core/ConfigService.h"
#include "browsers/DragPayloads.h"
#include "editor/CommandExecutor.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "online/StrandService.h"
#include "sources/AvailableVideoSource.h"
#include "sources/AvailableVideoSourceShader.h"
#include "sources/VideoSourceService.h"

#include <imgui_internal.h>

namespace ed = ax::NodeEditor;

namespace {
// The canvas position stored with a node's Connectable.
ImVec2 storedPosition(const std::shared_ptr<Node> &node) {
  // A missing node or connectable gives the origin rather than an error, so a caller gets a usable
  // position in any case.
  if (!node || !node->connectable) return ImVec2(0, 0);
  if (node->connectable->connectableType() == ConnectableTypeShader) {
    // A shader keeps its position in the x and y parameters of its settings, whereas a source
    // keeps a plain position field. Whatever isn't a shader is cast to VideoSource unchecked, so a
    // third kind of Connectable would need its own branch here.
    auto shader = std::static_pointer_cast<Shader>(node->connectable);
    return ImVec2(shader->settings->x->value, shader->settings->y->value);
  }
  return std::static_pointer_cast<VideoSource>(node->connectable)->position;
}

// Turns a browser entry into a real source through the CommandExecutor. The static casts aren't
// checked: they hold only while entry->type() agrees with the entry's actual class. A type without
// a case gives nullptr, which the caller must test before it reads a sourceId.
std::shared_ptr<VideoSource> makeSource(const std::shared_ptr<AvailableVideoSource> &entry) {
  auto executor = CommandExecutor::getService();
  switch (entry->type()) {
  case VideoSourceTypeWebcam:
    return executor->addWebcamVideoSource(entry->name,
                                          std::static_pointer_cast<AvailableVideoSourceWebcam>(entry)->deviceId);
  case VideoSourceTypeFile:
    return executor->addFileVideoSource(entry->name, std::static_pointer_cast<AvailableVideoSourceFile>(entry)->path);
  case VideoSourceTypeImage:
    return executor->addImageVideoSource(entry->name, std::static_pointer_cast<AvailableVideoSourceImage>(entry)->path);
  case VideoSourceTypeIcon:
    return executor->addIconVideoSource(entry->name);
  case VideoSourceTypeShader:
    return executor->addShaderVideoSource(std::static_pointer_cast<AvailableVideoSourceShader>(entry)->shaderSourceType);
  case VideoSourceTypeText:
    return executor->addTextVideoSource(entry->name);
  case VideoSourceTypeTypewriter:
    return executor->addTypewriterTextVideoSource(entry->name);
  case VideoSourceTypeScrollingText:
    return executor->addScrollingTextVideoSource(entry->name);
  case VideoSourceTypePlaylist:
    return executor->addPlaylistVideoSource(entry->name);
  case VideoSourceTypeLibrary:
    return executor->addLibraryVideoSource(std::static_pointer_cast<AvailableVideoSourceLibrary>(entry)->libraryFile);
  default:
    return nullptr;
  }
}
} // namespace

// Node positions aren't set here. Each branch makes its nodes, queues their ids in pendingNodeIds
// and records a target in pendingPosition; placePendingNodes does the moving once the editor has
// records for the ids. ImGui ties the drop target to the item submitted last, so the call has to
// follow that item directly.
void NodeLayoutView::handleDrops() {
  if (!ImGui::BeginDragDropTarget()) return;

  if (const ImGuiPayload *payload = ImGui::AcceptDragDropPayload(DragPayloads::NewShader)) {
    const int type = DragPayloads::payloadShaderType(payload);
    const ed::NodeId hovered = ed::GetHoveredNode();
    // A zero id means that no node is under the pointer. It takes the same path as an unknown
    // node: the shader is added unlinked at the mouse.
    auto record = hovered ? nodesByEditorId.find(hovered) : nodesByEditorId.end();
    std::shared_ptr<Shader> shader;
    if (type >= 0 && record != nodesByEditorId.end() && record->second->connectable) {
      // After the hovered node: into its output 0 when that feeds anything, else linked
      // after it; one step of the history either way.
      shader = CommandExecutor::getService()->insertShader(record->second->connectable, ShaderType(type), 0);
      if (shader) {
        const ImVec2 position = ed::GetNodePosition(hovered);
        // The new node goes 200 units right of the hovered node's right edge, at the same height.
        // A hovered node at x 100 that is 500 wide puts it at 100 + 500 + 200 = 800.
        pendingPosition = ImVec2(position.x + ed::GetNodeSize(hovered).x + 200, position.y);
      }
    } else if (type >= 0) {
      shader = CommandExecutor::getService()->addShader(ShaderType(type));
      if (shader) pendingPosition = mouseCanvasPoint();
    }
    // A type without a class makes nothing and moves nothing.
    if (shader) pendingNodeIds.push_back(shader->shaderId);
  }

  if (const ImGuiPayload *payload = ImGui::AcceptDragDropPayload(DragPayloads::VideoSource)) {
    auto entry = VideoSourceService::getService()->availableVideoSourceForId(DragPayloads::payloadText(payload));
    if (entry) {
      // The declaration inside the condition keeps a null source out of the queue.
      if (auto source = makeSource(entry)) pendingNodeIds.push_back(source->sourceId);
      pendingPosition = mouseCanvasPoint();
    }
  }

  if (const ImGuiPayload *payload = ImGui::AcceptDragDropPayload(DragPayloads::AvailableStrand)) {
    if (auto strand = StrandService::getService()->availableStrandForId(DragPayloads::payloadText(payload)))
      loadStrand(strand);
  }
  // ImGui wants this call only after BeginDragDropTarget returned true, which is why the early
  // return above skips it.
  ImGui::EndDragDropTarget();
}

void NodeLayoutView::loadStrand(std::shared_ptr<AvailableStrand> strand) {
  if (!strand) return;
  // Loading a strand can create several nodes at once. An empty list means there is nothing to
  // place, so the pending position is left alone.
  auto ids = ConfigService::getService()->loadChainerFile(strand->path);
  if (ids.empty()) return;
  pendingPosition = mouseCanvasPoint();
  // The order matters: placePendingNodes takes the last queued id as its anchor, so the strand's
  // last node lands on the mouse point and the others keep their distance from it.
  pendingNodeIds.insert(pendingNodeIds.end(), ids.begin(), ids.end());
}

void NodeLayoutView::queueDroppedFile(std::shared_ptr<VideoSource> source) {
  if (!source) return;
  pendingNodeIds.push_back(source->sourceId);
  pendingPosition = mousePoint();
}

// Makes the node record at once, unlike the drops, which queue bare ids. No position is chosen
// here; placePendingNodes falls back to the mouse when none is pending.
void NodeLayoutView::addPastedNode(std::shared_ptr<Connectable> connectable) {
  if (!connectable) return;
  const int type = connectable->connectableType() == ConnectableTypeShader ? ConnectableTypeShader
                                                                             : ConnectableTypeSource;
  makeNode(connectable->id(), type, connectable->name(), connectable);
  pendingNodeIds.push_back(connectable->id());
}

// Moves the queued nodes as a group, so that the anchor lands on pendingPosition and the layout
// among them is kept.
void NodeLayoutView::placePendingNodes() {
  if (!pendingPosition) pendingPosition = mouseCanvasPoint();
  if (pendingNodeIds.empty()) return;
  auto anchor = nodeForId(pendingNodeIds.back());
  // The anchor's record may not exist yet. Returning here leaves the queue intact, so a later call
  // can try again.
  if (!anchor) return;
  if (pendingPositionInWindow) {
    // A position given in window coordinates is converted here, and the flag is cleared with it,
    // so that a repeated call can't convert the same point twice.
    pendingPosition = ed::ScreenToCanvas(*pendingPosition);
    pendingPositionInWindow = false;
  }
  // With the anchor stored at (300, 200) and a target of (1000, 500) the shift is (700, 300), so a
  // companion stored at (100, 200) goes to (800, 500).
  const ImVec2 shift = *pendingPosition - storedPosition(anchor);
  for (auto &id : pendingNodeIds)
    if (auto node = nodeForId(id)) ed::SetNodePosition(node->id, storedPosition(node) + shift);
  pendingNodeIds.clear();
}

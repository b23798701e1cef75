#include "editor/PasteCommand.h"

#include "core/ConfigService.h"
#include "editor/CommandExecutor.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "sources/VideoSourceService.h"

void PasteCommand::execute() {
  auto graph = ShaderChainerService::getService();
  if (!undone) {
    if (!pasted.empty()) return;
    auto executor = CommandExecutor::getService();
    auto clipboard = executor->clipboard;
    if (clipboard.empty()) return;
    pasted = graph->pasteConnectables(clipboard);
    if (executor->pastedNodeHandler)
      for (auto &node : pasted) executor->pastedNodeHandler(node);
    return;
  }
  // Every copy is back before any link is remade: links among the copies need both ends.
  for (auto entry = removed.rbegin(); entry != removed.rend(); ++entry) {
    auto &node = entry->first;
    if (node->connectableType() == ConnectableTypeShader)
      graph->addShader(std::static_pointer_cast<Shader>(node));
    else
      VideoSourceService::getService()->addVideoSource(std::static_pointer_cast<VideoSource>(node), node->id(), 0);
  }
  for (auto entry = removed.rbegin(); entry != removed.rend(); ++entry) entry->second.restore(entry->first, false);
  ConfigService::getService()->saveConfig();
  removed.clear();
  undone = false;
}

void PasteCommand::undo() {
  if (undone) return;
  undone = true;
  // Newest first, so that each link is kept once: by the copy removed while both ends were in.
  for (auto entry = pasted.rbegin(); entry != pasted.rend(); ++entry) {
    auto node = *entry;
    if (!NodeSnapshot::inGraph(node)) continue;
    removed.emplace_back(node, NodeSnapshot::take(node));
    if (node->connectableType() == ConnectableTypeShader)
      ShaderChainerService::getService()->removeShader(std::static_pointer_cast<Shader>(node), true);
    else
      VideoSourceService::getService()->removeVideoSource(std::static_pointer_cast<VideoSource>(node));
  }
}

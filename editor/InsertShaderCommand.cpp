#include "editor/InsertShaderCommand.h"

#include "core/ConfigService.h"
#include "graph/ShaderChainerService.h"

InsertShaderCommand::InsertShaderCommand(std::shared_ptr<Connectable> start, ShaderType shaderType, int outputSlot)
    : start(std::move(start)), shaderType(shaderType), outputSlot(outputSlot) {}

void InsertShaderCommand::execute() {
  auto graph = ShaderChainerService::getService();
  if (shader) {
    if (!removed) return;
    // The snapshot holds the inserted wiring: relinking the new node's outputs takes the
    // former links' input slots back from start.
    graph->addShader(shader);
    snapshot.restore(shader, true);
    removed = false;
    return;
  }
  if (!NodeSnapshot::inGraph(start)) return;
  shader = graph->makeShader(shaderType);
  if (!shader) return;
  if (start->hasOutputAtSlot(outputSlot)) {
    replaced = start->outputs[outputSlot];
    graph->insertConnectable(start, shader, outputSlot);
  } else {
    ConnectionType type = start->connectableType() == ConnectableTypeSource ? ConnectionTypeSource : ConnectionTypeShader;
    graph->makeConnection(start, shader, type, outputSlot, 0, false);
  }
  // The new node was saved before it was wired in.
  ConfigService::getService()->saveConfig();
}

void InsertShaderCommand::undo() {
  if (!shader || !NodeSnapshot::inGraph(shader)) return;
  snapshot = NodeSnapshot::take(shader);
  ShaderChainerService::getService()->removeShader(shader, true);
  removed = true;
  for (auto &link : replaced) NodeSnapshot::relink(link, false);
  ConfigService::getService()->saveConfig();
}

#include "editor/AddShaderCommand.h"

#include "graph/ShaderChainerService.h"

AddShaderCommand::AddShaderCommand(ShaderType shaderType) : shaderType(shaderType) {}

void AddShaderCommand::execute() {
  auto graph = ShaderChainerService::getService();
  if (!shader) {
    shader = graph->makeShader(shaderType);
    return;
  }
  if (!removed) return;
  graph->addShader(shader);
  snapshot.restore(shader, true);
  removed = false;
}

void AddShaderCommand::undo() {
  // A node that has already left the graph, or been replaced under its id, is not touched.
  if (!shader || !NodeSnapshot::inGraph(shader)) return;
  snapshot = NodeSnapshot::take(shader);
  ShaderChainerService::getService()->removeShader(shader, true);
  removed = true;
}

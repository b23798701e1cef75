/*
 * Takes a shader out of the graph and puts the same object back, if the last run removed it.
 */
#include "editor/RemoveShaderCommand.h"

#include "graph/ShaderChainerService.h"

RemoveShaderCommand::RemoveShaderCommand(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}

void RemoveShaderCommand::execute() {
  removed = NodeSnapshot::inGraph(shader);
  if (!removed) return;
  snapshot = NodeSnapshot::take(shader);
  ShaderChainerService::getService()->removeShader(shader, true);
}

void RemoveShaderCommand::undo() {
  if (!removed) return;
  // Registration precedes restore, which needs both ends of a link present.
  ShaderChainerService::getService()->addShader(shader);
  snapshot.restore(shader, true);
  removed = false;
}

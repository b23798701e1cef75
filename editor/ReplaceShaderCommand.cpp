#include "editor/ReplaceShaderCommand.h"

#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "sources/VideoSourceService.h"

ReplaceShaderCommand::ReplaceShaderCommand(std::shared_ptr<Shader> shader, ShaderType shaderType)
    : shader(std::move(shader)), shaderType(shaderType) {}

void ReplaceShaderCommand::execute() {
  if (replacement) {
    if (undone && exchange(shader, replacement)) undone = false;
    return;
  }
  if (!NodeSnapshot::inGraph(shader)) return;
  auto taken = NodeSnapshot::take(shader);
  replacement = ShaderChainerService::getService()->replaceShader(shader, shaderType);
  if (replacement) snapshot = std::move(taken);
}

void ReplaceShaderCommand::undo() {
  if (replacement && !undone && exchange(replacement, shader)) undone = true;
}

bool ReplaceShaderCommand::exchange(const std::shared_ptr<Shader> &out, const std::shared_ptr<Shader> &in) {
  // A node that has already left the graph, or been replaced under its id, is not touched.
  if (!NodeSnapshot::inGraph(out)) return false;
  auto graph = ShaderChainerService::getService();
  auto taken = NodeSnapshot::take(out);
  graph->addShader(in);
  // As the swap itself does: a window on the node leaving shows the one coming back in its place.
  VideoSourceService::getService()->moveOutputWindow(out, in);
  graph->removeShader(out, true);
  snapshot.restore(in, true);
  snapshot = std::move(taken);
  return true;
}

#include "editor/ReplaceShaderCommand.h"

#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "sources/VideoSourceService.h"

ReplaceShaderCommand::ReplaceShaderCommand(std::shared_ptr<Shader> shader, ShaderType shaderType)
    : ReplaceNodeCommand(std::move(shader)), shaderType(shaderType) {}

std::shared_ptr<Connectable> ReplaceShaderCommand::replace() {
  return ShaderChainerService::getService()->replaceShader(std::static_pointer_cast<Shader>(node), shaderType);
}

void ReplaceShaderCommand::putBack(const std::shared_ptr<Connectable> &out, const std::shared_ptr<Connectable> &in) {
  auto graph = ShaderChainerService::getService();
  graph->addShader(std::static_pointer_cast<Shader>(in));
  // As the swap itself does: a window on the node leaving shows the one coming back in its place.
  VideoSourceService::getService()->moveOutputWindow(out, in);
  graph->removeShader(std::static_pointer_cast<Shader>(out), true);
  snapshot.restore(in, true);
}

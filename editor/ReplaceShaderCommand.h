#pragma once
#include "editor/ReplaceNodeCommand.h"
#include "core/ShaderType.h"

#include <memory>

class Shader;

// Swaps an effect for a new one of another type (ReplaceNodeCommand).
class ReplaceShaderCommand : public ReplaceNodeCommand {
public:
  ReplaceShaderCommand(std::shared_ptr<Shader> shader, ShaderType shaderType);

private:
  std::shared_ptr<Connectable> replace() override;
  void putBack(const std::shared_ptr<Connectable> &out, const std::shared_ptr<Connectable> &in) override;

  ShaderType shaderType;
};

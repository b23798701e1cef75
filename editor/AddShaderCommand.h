#pragma once
#include "editor/Command.h"
#include "editor/NodeSnapshot.h"
#include "core/ShaderType.h"

#include <memory>

class Shader;

// Adds a shader node. The first run makes it; a redo registers that same object again, with its
// id, settings, position, links and registrations.
class AddShaderCommand : public Command {
public:
  explicit AddShaderCommand(ShaderType shaderType);
  ~AddShaderCommand() override = default;
  void execute() override;
  void undo() override;

  ShaderType shaderType;
  // Empty until the first run; empty after it too when the type has no class.
  std::shared_ptr<Shader> shader;

private:
  NodeSnapshot snapshot;
  bool removed = false;
};

#pragma once
#include "editor/Command.h"
#include "editor/NodeSnapshot.h"
#include "core/ShaderType.h"

#include <memory>

class Shader;

// Swaps a shader node for a new one of another type, which takes over its links and its output
// window. Undo puts the same old object back with its links (new ids, same ends and slots), its
// registrations and the window; a redo swaps the same new object in again.
class ReplaceShaderCommand : public Command {
public:
  ReplaceShaderCommand(std::shared_ptr<Shader> shader, ShaderType shaderType);
  ~ReplaceShaderCommand() override = default;
  void execute() override;
  void undo() override;

  std::shared_ptr<Shader> shader;
  ShaderType shaderType;
  // Empty until the first run; empty after it too when the type has no class or the shader was
  // not in the graph.
  std::shared_ptr<Shader> replacement;

private:
  // Takes out the node in the graph and puts back the other one with what it lost; false when
  // the node was not in the graph.
  bool exchange(const std::shared_ptr<Shader> &out, const std::shared_ptr<Shader> &in);

  // What the node out of the graph lost when it left.
  NodeSnapshot snapshot;
  bool undone = false;
};

#pragma once
#include "editor/Command.h"
#include "editor/NodeSnapshot.h"
#include "sources/VideoSourceService.h"

#include <memory>

class VideoSource;

// Swaps a generator source for a new one of another generator under the same id, which takes
// over its place, its links and its output window. Undo puts the same old object back under the
// id with its links (new ids, same ends and slots), its registrations and the window; a redo
// swaps the same new object in again.
class ReplaceShaderSourceCommand : public Command {
public:
  ReplaceShaderSourceCommand(std::shared_ptr<VideoSource> source, ShaderSourceType type);
  ~ReplaceShaderSourceCommand() override = default;
  void execute() override;
  void undo() override;

  std::shared_ptr<VideoSource> source;
  ShaderSourceType type;
  // Empty until the first run; empty after it too when the type has no generator or the source
  // was not in the graph.
  std::shared_ptr<VideoSource> replacement;

private:
  // Takes out the source in the graph and puts back the other one with what it lost; false
  // when the source was not in the graph.
  bool exchange(const std::shared_ptr<VideoSource> &out, const std::shared_ptr<VideoSource> &in);

  // What the source out of the graph lost when it left.
  NodeSnapshot snapshot;
  bool undone = false;
};

#pragma once
#include "editor/Command.h"
#include "editor/NodeSnapshot.h"

#include <memory>
#include <string>

class VideoSource;

// Removes a source node with its links; undo registers the same object again under its id,
// runs its setup and remakes its links (new ids, same ends and slots) and its oscillators.
class RemoveVideoSourceCommand : public Command {
public:
  explicit RemoveVideoSourceCommand(std::shared_ptr<VideoSource> source);
  ~RemoveVideoSourceCommand() override = default;
  void execute() override;
  void undo() override;

  std::shared_ptr<VideoSource> source;
  std::string sourceId;
  // Whether the latest run took the node out; false when it was not in the graph.
  bool removed = false;

private:
  NodeSnapshot snapshot;
};

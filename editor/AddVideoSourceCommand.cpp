#include "editor/AddVideoSourceCommand.h"

#include "core/Uuid.h"

void AddVideoSourceCommand::execute() {
  if (!source) {
    source = make(generateUuid());
    if (!source) return;
  } else if (!removed) {
    return;
  }
  VideoSourceService::getService()->addVideoSource(source, source->id(), 0);
  if (removed) snapshot.restore(source, false);
  removed = false;
}

void AddVideoSourceCommand::undo() {
  // A node that has already left the graph, or been replaced under its id, is not touched.
  if (!source || !NodeSnapshot::inGraph(source)) return;
  snapshot = NodeSnapshot::take(source);
  VideoSourceService::getService()->removeVideoSource(source);
  removed = true;
}

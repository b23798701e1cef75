/*
 * Removes a source and registers the same object again, if the last run removed it.
 */
#include "editor/RemoveVideoSourceCommand.h"

#include "sources/VideoSourceService.h"

// The argument is moved from first, so the id is read through the member; a null source is not
// dereferenced.
RemoveVideoSourceCommand::RemoveVideoSourceCommand(std::shared_ptr<VideoSource> source)
    : source(std::move(source)), sourceId(this->source ? this->source->id() : "") {}

void RemoveVideoSourceCommand::execute() {
  removed = NodeSnapshot::inGraph(source);
  if (!removed) return;
  snapshot = NodeSnapshot::take(source);
  VideoSourceService::getService()->removeVideoSource(source);
}

void RemoveVideoSourceCommand::undo() {
  if (!removed) return;
  VideoSourceService::getService()->addVideoSource(source, sourceId, 0);
  snapshot.restore(source, true);
  removed = false;
}

#include "editor/ReplaceShaderSourceCommand.h"

#include "sources/VideoSource.h"

ReplaceShaderSourceCommand::ReplaceShaderSourceCommand(std::shared_ptr<VideoSource> source, ShaderSourceType type)
    : source(std::move(source)), type(type) {}

void ReplaceShaderSourceCommand::execute() {
  if (replacement) {
    if (undone && exchange(source, replacement)) undone = false;
    return;
  }
  if (!NodeSnapshot::inGraph(source)) return;
  auto taken = NodeSnapshot::take(source);
  replacement = VideoSourceService::getService()->replaceShaderSource(source, type);
  if (replacement) snapshot = std::move(taken);
}

void ReplaceShaderSourceCommand::undo() {
  if (replacement && !undone && exchange(replacement, source)) undone = true;
}

bool ReplaceShaderSourceCommand::exchange(const std::shared_ptr<VideoSource> &out,
                                          const std::shared_ptr<VideoSource> &in) {
  // A source that has already left the graph, or been replaced under its id, is not touched.
  if (!NodeSnapshot::inGraph(out)) return false;
  auto taken = NodeSnapshot::take(out);
  auto service = VideoSourceService::getService();
  // Storing the one coming back under the id takes the other out of the graph.
  service->handOverOutputWindow(out, in, [&] {
    service->addVideoSource(in, in->id(), 0);
    snapshot.restore(in, true);
  });
  snapshot = std::move(taken);
  return true;
}

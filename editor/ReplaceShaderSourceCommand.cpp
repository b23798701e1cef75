/*
 * Swaps a generator source through its service; undo and redo store the returning node under the
 * shared id while the output window is handed over.
 */
#include "editor/ReplaceShaderSourceCommand.h"

#include "sources/VideoSource.h"

ReplaceShaderSourceCommand::ReplaceShaderSourceCommand(std::shared_ptr<VideoSource> source, ShaderSourceType type)
    : ReplaceNodeCommand(std::move(source)), type(type) {}

std::shared_ptr<Connectable> ReplaceShaderSourceCommand::replace() {
  return VideoSourceService::getService()->replaceShaderSource(std::static_pointer_cast<VideoSource>(node), type);
}

void ReplaceShaderSourceCommand::putBack(const std::shared_ptr<Connectable> &out,
                                         const std::shared_ptr<Connectable> &in) {
  auto service = VideoSourceService::getService();
  auto source = std::static_pointer_cast<VideoSource>(in);
  // Storing the one coming back under the id takes the other out of the graph.
  service->handOverOutputWindow(std::static_pointer_cast<VideoSource>(out), source, [&] {
    // The source is registered before restore, which remakes links only where both ends are in the
    // graph and here also saves the configuration.
    service->addVideoSource(source, source->id(), 0);
    snapshot.restore(in, true);
  });
}

#pragma once
#include "editor/ReplaceNodeCommand.h"
#include "sources/VideoSourceService.h"

#include <memory>

class VideoSource;

// Swaps a generator source for a new one of another generator under the same id
// (ReplaceNodeCommand).
class ReplaceShaderSourceCommand : public ReplaceNodeCommand {
public:
  ReplaceShaderSourceCommand(std::shared_ptr<VideoSource> source, ShaderSourceType type);

private:
  std::shared_ptr<Connectable> replace() override;
  void putBack(const std::shared_ptr<Connectable> &out, const std::shared_ptr<Connectable> &in) override;

  ShaderSourceType type;
};

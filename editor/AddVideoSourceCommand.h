#pragma once
#include "editor/Command.h"
#include "editor/NodeSnapshot.h"
#include "sources/VideoSourceService.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>

class VideoSource;

// Adds a source node. The first run makes it under a fresh id at node position (0, 0); every
// run registers it, a redo the same object under the same id, with its settings and links.
// Registering does not save: the autosave takes the new source.
class AddVideoSourceCommand : public Command {
public:
  void execute() override;
  void undo() override;

  // Empty until the first run; empty after it too when the factory made nothing.
  std::shared_ptr<VideoSource> source;

protected:
  // The kind's factory, with the command's arguments and the id.
  virtual std::shared_ptr<VideoSource> make(const std::string &id) = 0;

private:
  NodeSnapshot snapshot;
  bool removed = false;
};

// The add command of one kind: Factory is the kind's VideoSourceService factory, Arguments
// its leading arguments (before the id, the JSON and the position).
template <auto Factory, typename... Arguments> class AddVideoSourceOfKindCommand : public AddVideoSourceCommand {
public:
  explicit AddVideoSourceOfKindCommand(Arguments... arguments) : arguments(std::move(arguments)...) {}
  ~AddVideoSourceOfKindCommand() override = default;

  std::tuple<Arguments...> arguments;

protected:
  std::shared_ptr<VideoSource> make(const std::string &id) override {
    // The JSON number 0 is no object: nothing is loaded from it.
    return std::apply(
        [&](const Arguments &...leading) {
          return (VideoSourceService::getService()->*Factory)(leading..., id, 0, 0.0f, 0.0f);
        },
        arguments);
  }
};

using AddImageVideoSourceCommand =
    AddVideoSourceOfKindCommand<&VideoSourceService::makeImageVideoSource, std::string, std::string>;
using AddWebcamVideoSourceCommand =
    AddVideoSourceOfKindCommand<&VideoSourceService::makeWebcamVideoSource, std::string, int>;
using AddFileVideoSourceCommand =
    AddVideoSourceOfKindCommand<&VideoSourceService::makeFileVideoSource, std::string, std::string>;
using AddTextVideoSourceCommand = AddVideoSourceOfKindCommand<&VideoSourceService::makeTextVideoSource, std::string>;
using AddTypewriterTextVideoSourceCommand =
    AddVideoSourceOfKindCommand<&VideoSourceService::makeTypewriterVideoSource, std::string>;
using AddScrollingTextVideoSourceCommand =
    AddVideoSourceOfKindCommand<&VideoSourceService::makeScrollingTextVideoSource, std::string>;
using AddLibraryVideoSourceCommand =
    AddVideoSourceOfKindCommand<&VideoSourceService::makeLibraryVideoSource, std::shared_ptr<LibraryFile>>;
using AddIconVideoSourceCommand = AddVideoSourceOfKindCommand<&VideoSourceService::makeIconVideoSource, std::string>;
using AddShaderVideoSourceCommand =
    AddVideoSourceOfKindCommand<&VideoSourceService::makeShaderVideoSource, ShaderSourceType>;

// A playlist is a movie source with no movie yet: the file factory makes it, named "Empty".
class AddPlaylistVideoSourceCommand : public AddFileVideoSourceCommand {
public:
  explicit AddPlaylistVideoSourceCommand(std::string name) : AddFileVideoSourceCommand(std::move(name), "") {}
};

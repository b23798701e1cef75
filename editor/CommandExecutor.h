#pragma once
#include "core/ServiceContext.h"
#include "editor/Command.h"
#include "graph/Connection.h"
#include "core/ShaderType.h"
#include "sources/VideoSourceService.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LibraryFile;
class Shader;
class VideoSource;

// The undo/redo history of graph edits and the canvas's copy/paste clipboard. Every edit the
// user can take back runs through one of the builders, which makes its command, runs it and
// returns what it made. A builder whose edit changed nothing leaves no step. An undo or a redo
// moves back the output windows that the run before it moved (OutputWindowMoves). Main thread
// only.
class CommandExecutor : public ContextService<CommandExecutor> {
public:
  // Runs the command and keeps it as the newest step; the undone steps are dropped.
  void execute(std::shared_ptr<Command> command);
  void undo();
  void redo();
  // Drops both stacks; the clipboard stays.
  void clear();
  bool canUndo();
  bool canRedo();

  // Builders. Each returns null, and leaves no step, when it made nothing.
  std::shared_ptr<Shader> addShader(ShaderType shaderType);
  void removeShader(std::shared_ptr<Shader> shader);
  std::shared_ptr<Connection> makeConnection(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end,
                                             ConnectionType connectionType, int outputSlot, int inputSlot, bool save);
  void breakConnection(std::shared_ptr<Connection> connection);
  // A new shader between start and everything its output slot feeds (or after start when the
  // slot feeds nothing), as one step.
  std::shared_ptr<Shader> insertShader(std::shared_ptr<Connectable> start, ShaderType shaderType, int outputSlot);
  // A new shader of the type in the place of the given one, with its links and output window.
  std::shared_ptr<Shader> replaceShader(std::shared_ptr<Shader> shader, ShaderType shaderType);
  // Source builders: a new source node of each kind, not saved until the next save.
  std::shared_ptr<VideoSource> addImageVideoSource(std::string name, std::string path);
  std::shared_ptr<VideoSource> addWebcamVideoSource(std::string name, int deviceIndex);
  std::shared_ptr<VideoSource> addFileVideoSource(std::string name, std::string path);
  std::shared_ptr<VideoSource> addTextVideoSource(std::string name);
  std::shared_ptr<VideoSource> addTypewriterTextVideoSource(std::string name);
  std::shared_ptr<VideoSource> addScrollingTextVideoSource(std::string name);
  std::shared_ptr<VideoSource> addPlaylistVideoSource(std::string name);
  std::shared_ptr<VideoSource> addLibraryVideoSource(std::shared_ptr<LibraryFile> libraryFile);
  std::shared_ptr<VideoSource> addIconVideoSource(std::string name);
  std::shared_ptr<VideoSource> addShaderVideoSource(ShaderSourceType shaderSourceType);
  void removeVideoSource(std::shared_ptr<VideoSource> source);
  // A generator source of another generator in the place of the given one, under its id, with
  // its links and output window.
  std::shared_ptr<VideoSource> replaceShaderSource(std::shared_ptr<VideoSource> source, ShaderSourceType type);
  // Fills the clipboard; no step, since the graph does not change.
  void copy(std::vector<std::shared_ptr<Connectable>> selection);
  void paste();

  std::deque<std::shared_ptr<Command>> undoStack;
  std::deque<std::shared_ptr<Command>> redoStack;
  std::vector<std::shared_ptr<Connectable>> clipboard;
  // Set by the node canvas: makes the canvas node of each newly pasted Connectable.
  std::function<void(std::shared_ptr<Connectable>)> pastedNodeHandler;

private:
  friend class ServiceContext;
  CommandExecutor();
  // A command's first run.
  void run(Command &command);
  // Keeps an executed command as the newest step.
  void record(std::shared_ptr<Command> command);
  // Runs an add-source command of kind C; a step only when its factory made a source.
  template <class C, typename... Arguments> std::shared_ptr<VideoSource> addVideoSource(Arguments &&...arguments);
};

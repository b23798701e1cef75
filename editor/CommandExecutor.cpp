/*
 * Keeps two stacks of commands and moves each command between them. A new edit goes through run,
 * which executes it, then record, which puts it on the undo stack and empties the redo stack; undo
 * and redo pop a command from one stack, run it and push it on the other. The builders make a
 * command, run it, and read the result it left in its own members to decide whether to record it.
 * Commands run inside their windowMoves, through first on the initial run and reverse after that,
 * so execute and undo must not be called on them directly.
 */
#include "editor/CommandExecutor.h"

#include "editor/AddShaderCommand.h"
#include "editor/AddVideoSourceCommand.h"
#include "editor/BreakConnectionCommand.h"
#include "editor/InsertShaderCommand.h"
#include "editor/MakeConnectionCommand.h"
#include "editor/PasteCommand.h"
#include "editor/RemoveShaderCommand.h"
#include "editor/RemoveVideoSourceCommand.h"
#include "editor/ReplaceShaderCommand.h"
#include "editor/ReplaceShaderSourceCommand.h"
#include "graph/ShaderChainerService.h"

CommandExecutor::CommandExecutor() {
  // The steps refer to nodes of the graph being replaced (a workspace opened, a new one, a
  // configuration reload, a reset): none of them can apply to the next graph.
  ShaderChainerService::getService()->clearSubject.subscribe([this] { clear(); });
}

// Records the command whatever it did, unlike the builders. The run has to come first, since
// record takes over the pointer.
void CommandExecutor::execute(std::shared_ptr<Command> command) {
  run(*command);
  record(std::move(command));
}

// Redo does not come through here: it needs reverse, so that windows moved by the undo go back.
void CommandExecutor::run(Command &command) {
  command.windowMoves.first([&] { command.execute(); });
}

// With A and B done and B undone, recording C leaves A, C to undo and nothing to redo.
void CommandExecutor::record(std::shared_ptr<Command> command) {
  undoStack.push_back(std::move(command));
  while (!redoStack.empty()) redoStack.pop_back();
}

void CommandExecutor::undo() {
  if (undoStack.empty()) return;
  // This copy keeps the command alive while it is in neither stack.
  auto command = undoStack.back();
  undoStack.pop_back();
  command->windowMoves.reverse([&] { command->undo(); });
  redoStack.push_back(command);
}

// The back of the redo stack is the step undone last. After A, B, C and two undos it holds C, B,
// so redo runs B first and then C, in the order they were made.
void CommandExecutor::redo() {
  if (redoStack.empty()) return;
  auto command = redoStack.back();
  redoStack.pop_back();
  command->windowMoves.reverse([&] { command->execute(); });
  undoStack.push_back(command);
}

void CommandExecutor::clear() {
  while (!undoStack.empty()) undoStack.pop_back();
  while (!redoStack.empty()) redoStack.pop_back();
}

bool CommandExecutor::canUndo() { return !undoStack.empty(); }

bool CommandExecutor::canRedo() { return !redoStack.empty(); }

std::shared_ptr<Shader> CommandExecutor::addShader(ShaderType shaderType) {
  auto command = std::make_shared<AddShaderCommand>(shaderType);
  run(*command);
  // A type with no class leaves shader empty. Skipping record then also keeps the redo stack,
  // which a recorded step would empty.
  if (command->shader) record(command);
  return command->shader;
}

void CommandExecutor::removeShader(std::shared_ptr<Shader> shader) {
  auto command = std::make_shared<RemoveShaderCommand>(std::move(shader));
  run(*command);
  if (command->removed) record(command);
}

std::shared_ptr<Connection> CommandExecutor::makeConnection(std::shared_ptr<Connectable> start,
                                                            std::shared_ptr<Connectable> end,
                                                            ConnectionType connectionType, int outputSlot,
                                                            int inputSlot, bool save) {
  auto command = std::make_shared<MakeConnectionCommand>(std::move(start), std::move(end), connectionType, outputSlot,
                                                         inputSlot, save);
  run(*command);
  if (command->connection) record(command);
  return command->connection;
}

void CommandExecutor::breakConnection(std::shared_ptr<Connection> connection) {
  auto command = std::make_shared<BreakConnectionCommand>(std::move(connection));
  run(*command);
  // Read after the run, which sets it: false means the graph no longer had the link, so there is
  // nothing to undo.
  if (command->broken) record(command);
}

std::shared_ptr<Shader> CommandExecutor::insertShader(std::shared_ptr<Connectable> start, ShaderType shaderType,
                                                      int outputSlot) {
  auto command = std::make_shared<InsertShaderCommand>(std::move(start), shaderType, outputSlot);
  run(*command);
  if (command->shader) record(command);
  return command->shader;
}

std::shared_ptr<Shader> CommandExecutor::replaceShader(std::shared_ptr<Shader> shader, ShaderType shaderType) {
  auto command = std::make_shared<ReplaceShaderCommand>(std::move(shader), shaderType);
  run(*command);
  if (command->replacement) record(command);
  // The cast keeps null as null, so a failed replacement returns null. It is unchecked: the
  // command must put nothing but a shader here.
  return std::static_pointer_cast<Shader>(command->replacement);
}

// C picks the kind of source, and its constructor takes the forwarded arguments. The template's
// body is in this file, so the wrappers that name a C belong below it here.
template <class C, typename... Arguments>
std::shared_ptr<VideoSource> CommandExecutor::addVideoSource(Arguments &&...arguments) {
  auto command = std::make_shared<C>(std::forward<Arguments>(arguments)...);
  run(*command);
  if (command->source) record(command);
  return command->source;
}

std::shared_ptr<VideoSource> CommandExecutor::addImageVideoSource(std::string name, std::string path) {
  return addVideoSource<AddImageVideoSourceCommand>(std::move(name), std::move(path));
}

std::shared_ptr<VideoSource> CommandExecutor::addWebcamVideoSource(std::string name, int deviceIndex) {
  return addVideoSource<AddWebcamVideoSourceCommand>(std::move(name), deviceIndex);
}

std::shared_ptr<VideoSource> CommandExecutor::addFileVideoSource(std::string name, std::string path) {
  return addVideoSource<AddFileVideoSourceCommand>(std::move(name), std::move(path));
}

std::shared_ptr<VideoSource> CommandExecutor::addTextVideoSource(std::string name) {
  return addVideoSource<AddTextVideoSourceCommand>(std::move(name));
}

std::shared_ptr<VideoSource> CommandExecutor::addTypewriterTextVideoSource(std::string name) {
  return addVideoSource<AddTypewriterTextVideoSourceCommand>(std::move(name));
}

std::shared_ptr<VideoSource> CommandExecutor::addScrollingTextVideoSource(std::string name) {
  return addVideoSource<AddScrollingTextVideoSourceCommand>(std::move(name));
}

std::shared_ptr<VideoSource> CommandExecutor::addPlaylistVideoSource(std::string name) {
  return addVideoSource<AddPlaylistVideoSourceCommand>(std::move(name));
}

std::shared_ptr<VideoSource> CommandExecutor::addLibraryVideoSource(std::shared_ptr<LibraryFile> libraryFile) {
  return addVideoSource<AddLibraryVideoSourceCommand>(std::move(libraryFile));
}

std::shared_ptr<VideoSource> CommandExecutor::addIconVideoSource(std::string name) {
  return addVideoSource<AddIconVideoSourceCommand>(std::move(name));
}

std::shared_ptr<VideoSource> CommandExecutor::addShaderVideoSource(ShaderSourceType shaderSourceType) {
  return addVideoSource<AddShaderVideoSourceCommand>(shaderSourceType);
}

void CommandExecutor::removeVideoSource(std::shared_ptr<VideoSource> source) {
  auto command = std::make_shared<RemoveVideoSourceCommand>(std::move(source));
  run(*command);
  if (command->removed) record(command);
}

std::shared_ptr<VideoSource> CommandExecutor::replaceShaderSource(std::shared_ptr<VideoSource> source,
                                                                  ShaderSourceType type) {
  auto command = std::make_shared<ReplaceShaderSourceCommand>(std::move(source), type);
  run(*command);
  if (command->replacement) record(command);
  return std::static_pointer_cast<VideoSource>(command->replacement);
}

// Replaces the clipboard, so an empty selection empties it. The shared pointers keep copied nodes
// alive even after they leave the graph.
void CommandExecutor::copy(std::vector<std::shared_ptr<Connectable>> selection) { clipboard = std::move(selection); }

void CommandExecutor::paste() {
  auto command = std::make_shared<PasteCommand>();
  run(*command);
  // A paste that made nothing leaves both stacks as they were.
  if (!command->pasted.empty()) record(command);
}

#pragma once
#include "editor/OutputWindowMoves.h"

// An undoable edit. The history runs execute once, again on every redo, and undo to revert it;
// a command keeps in its own members whatever it needs for both.
class Command {
public:
  virtual ~Command() = default;
  virtual void execute() = 0;
  virtual void undo() = 0;

  // The output windows that the history's latest run of the command moved.
  OutputWindowMoves windowMoves;
};

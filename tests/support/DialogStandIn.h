#pragma once
#include "support/TempFolder.h"

#include <string>

#include <sys/types.h>
#include <vector>

// Neither gone nor a zombie waiting for whoever adopted it.
bool processRunning(pid_t pid);

// A zenity-compatible dialog program for tests: it writes down its arguments, then waits (a
// minute at most, and no longer than the stand-in lives) until the test answers with a path or
// cancels, and prints what zenity would.
class DialogStandIn {
public:
  // leavesChild: like a wrapper script, the program first starts a child that keeps its output
  // open for minutes after the program exits.
  explicit DialogStandIn(bool leavesChild = false);
  // Ends the children still running.
  ~DialogStandIn();
  DialogStandIn(const DialogStandIn &) = delete;
  DialogStandIn &operator=(const DialogStandIn &) = delete;
  // Its path, to hand to ofDialogProcess or VESTREL_DIALOG_PROGRAM. It also lies in folder()
  // as "zenity" and "kdialog" (as each, under a name of its own) for tests that put that on PATH;
  // it needs nothing else on PATH.
  std::string program() const;
  const std::string &folder() const { return files.path(); }
  // Answers the open dialog, or the next one asked at once.
  void choose(const std::string &path) const;
  void cancel() const;
  bool asked() const;
  // One argument a line; empty before it was asked.
  std::string arguments() const;
  // The child the latest dialog left, 0 before one was asked; whether it still runs.
  pid_t leftChild() const;
  bool leftChildRunning() const;

private:
  std::vector<pid_t> leftChildren() const;
  void answer(const std::string &path, int status) const;
  TempFolder files;
  int answers = -1;
};

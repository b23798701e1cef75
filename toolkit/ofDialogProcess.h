#pragma once
#include "ofSystemUtils.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>

// Shows file dialogs with a dialog program started as a child process (zenity, else kdialog,
// or a zenity-compatible program named at construction), waits for it on a thread of its own
// and posts the answer to the main thread, so the frame loop never waits for the user. The
// dialog ends when the program exits, with what it wrote until then, even if a child it left
// (a wrapper's, a sandbox launcher's) still holds its output open.
class ofDialogProcess : public ofDialogProvider {
public:
  explicit ofDialogProcess(std::string program = "");
  // Ends a dialog still open, with every process it started, and waits for its thread.
  ~ofDialogProcess() override;
  ofDialogProcess(const ofDialogProcess &) = delete;
  ofDialogProcess &operator=(const ofDialogProcess &) = delete;

  void show(const ofFileDialogRequest &request, ofFileDialogAnswer answer) override;

private:
  std::string program;
  std::thread waiter;
  // The open dialog's program, which leads its own process group; 0 once reaped. Signalled and
  // reaped under the lock, so a group id is never signalled after it may have been reused.
  std::mutex childMutex;
  pid_t child = 0;
  std::condition_variable childReaped;
};

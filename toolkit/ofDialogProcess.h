#pragma once
#include "ofSystemUtils.h"

#include <atomic>
#include <string>
#include <sys/types.h>
#include <thread>

// Shows file dialogs with a dialog program started as a child process (zenity, else kdialog,
// or a zenity-compatible program named at construction), waits for it on a thread of its own
// and posts the answer to the main thread, so the frame loop never waits for the user.
class ofDialogProcess : public ofDialogProvider {
public:
  explicit ofDialogProcess(std::string program = "");
  // Ends a dialog still open and waits for its thread.
  ~ofDialogProcess() override;
  ofDialogProcess(const ofDialogProcess &) = delete;
  ofDialogProcess &operator=(const ofDialogProcess &) = delete;

  void show(const ofFileDialogRequest &request, ofFileDialogAnswer answer) override;

private:
  std::string program;
  std::thread waiter;
  std::atomic<pid_t> child{0};
};

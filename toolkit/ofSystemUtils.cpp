/*
 * Runs file and folder dialogs beside the frame loop, one at a time. A request goes through
 * showDialog, which marks a dialog as open and hands the installed provider a wrapped callback;
 * the wrapper lifts that mark before the caller hears of a chosen path. A provider that waits on
 * another thread sends its answer through ofPostDialogAnswer to the application's task queue. The
 * state they share lives in one DialogState.
 */
#include "ofSystemUtils.h"

#include "ofDialogProcess.h"
#include "ofLog.h"

#include <atomic>
#include <mutex>

namespace {
// One place for the dialog state, so the provider (whose destructor may still post an answer)
// goes before the poster and its lock at exit.
struct DialogState {
  std::mutex posterMutex;
  std::function<void(std::function<void()>)> poster;
  // Atomic because ofPostDialogAnswer may clear it off the main thread.
  std::atomic<bool> open{false};
  bool refusalLogged = false;
  std::shared_ptr<ofDialogProvider> provider = std::make_shared<ofDialogProcess>();
};

DialogState &dialogState() {
  static DialogState dialogs;
  return dialogs;
}

bool showDialog(const ofFileDialogRequest &request, ofFileDialogAnswer onChosen) {
  DialogState &dialogs = dialogState();
  if (dialogs.open) {
    if (!dialogs.refusalLogged)
      ofLogNotice("ofSystemUtils") << "\"" << request.title << "\" ignored: another dialog is still open";
    dialogs.refusalLogged = true;
    return false;
  }
  // Set before show, because a provider may answer at once: set afterwards, it would overwrite
  // that answer's false and block later requests.
  dialogs.open = true;
  dialogs.refusalLogged = false;
  // A copy: the provider may be replaced while it answers.
  std::shared_ptr<ofDialogProvider> provider = dialogs.provider;
  provider->show(request, [onChosen = std::move(onChosen)](const ofFileDialogResult &result) {
    // Cleared first so that onChosen can itself open the next dialog.
    dialogState().open = false;
    if (result.bSuccess && !result.filePath.empty()) onChosen(result);
  });
  return true;
}
} // namespace

void ofSetDialogProvider(std::shared_ptr<ofDialogProvider> newProvider) {
  DialogState &dialogs = dialogState();
  dialogs.provider = newProvider ? std::move(newProvider) : std::make_shared<ofDialogProcess>();
  dialogs.open = false;
}

void ofSetDialogAnswerPoster(std::function<void(std::function<void()>)> post) {
  DialogState &dialogs = dialogState();
  std::lock_guard<std::mutex> lock(dialogs.posterMutex);
  dialogs.poster = std::move(post);
}

bool ofPostDialogAnswer(std::function<void()> answer) {
  DialogState &dialogs = dialogState();
  std::lock_guard<std::mutex> lock(dialogs.posterMutex);
  if (!dialogs.poster) {
    // The dropped answer would have cleared the flag, so it is cleared here instead.
    dialogs.open = false;
    return false;
  }
  // Runs with posterMutex held, so the poster has to queue the answer and return; calling back
  // into this function from it would deadlock.
  dialogs.poster(std::move(answer));
  return true;
}

bool ofSystemSaveDialog(const std::string &defaultName, const std::string &message, const std::string &folder,
                        ofFileDialogAnswer onChosen) {
  return showDialog({ofFileDialogRequest::Save, message, defaultName, folder}, std::move(onChosen));
}

bool ofSystemLoadDialog(const std::string &windowTitle, bool folderSelection, const std::string &folder,
                        ofFileDialogAnswer onChosen) {
  ofFileDialogRequest::Kind kind = folderSelection ? ofFileDialogRequest::Folder : ofFileDialogRequest::Open;
  return showDialog({kind, windowTitle, "", folder}, std::move(onChosen));
}

bool ofIsDialogOpen() { return dialogState().open; }

#pragma once
#include <functional>
#include <memory>
#include <string>

struct ofFileDialogResult {
  bool bSuccess = false;
  std::string fileName;
  std::string filePath;
  std::string getName() const { return fileName; }
  std::string getPath() const { return filePath; }
};

using ofFileDialogAnswer = std::function<void(const ofFileDialogResult &)>;

// What a dialog asks for: a file to save under a proposed name, a file to open or a folder,
// starting in folder (empty: wherever the dialog likes).
struct ofFileDialogRequest {
  enum Kind { Save, Open, Folder };
  Kind kind = Save;
  std::string title;
  std::string defaultName;
  std::string folder;
};

// Where the native dialogs come from; tests install their own to answer them. A provider
// answers each request exactly once, on the main thread, now or frames later.
class ofDialogProvider {
public:
  virtual ~ofDialogProvider() = default;
  virtual void show(const ofFileDialogRequest &request, ofFileDialogAnswer answer) = 0;
};

// Installs a provider; null restores the dialog programs (ofDialogProcess). Either way no
// dialog counts as open afterwards.
void ofSetDialogProvider(std::shared_ptr<ofDialogProvider> provider);
// How answers reach the main thread from the thread that waited for them: the application
// hands in its task queue; null when it goes away.
void ofSetDialogAnswerPoster(std::function<void(std::function<void()>)> post);
// Any thread: hands an answer to the main thread. With no poster the answer is dropped, the
// dialog counts as closed, and false is returned.
bool ofPostDialogAnswer(std::function<void()> answer);

// Main thread. The dialog runs beside the frame loop; onChosen runs on the main thread once the
// user chose a path, never on cancel. One dialog at a time: while one is open a request is
// ignored (logged once) and false returned.
bool ofSystemSaveDialog(const std::string &defaultName, const std::string &message, const std::string &folder,
                        ofFileDialogAnswer onChosen);
bool ofSystemLoadDialog(const std::string &windowTitle, bool folderSelection, const std::string &folder,
                        ofFileDialogAnswer onChosen);
bool ofIsDialogOpen();

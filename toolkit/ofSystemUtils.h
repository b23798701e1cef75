#pragma once
#include <memory>
#include <string>

struct ofFileDialogResult {
  bool bSuccess = false;
  std::string fileName;
  std::string filePath;
  std::string getName() const { return fileName; }
  std::string getPath() const { return filePath; }
};

// Where the native dialogs come from; tests install their own to answer them.
class ofDialogProvider {
public:
  virtual ~ofDialogProvider() = default;
  virtual ofFileDialogResult saveDialog(const std::string &defaultName, const std::string &message) = 0;
  virtual ofFileDialogResult loadDialog(const std::string &windowTitle, bool folderSelection, const std::string &defaultPath) = 0;
};

// Installs a provider; null restores the desktop one (zenity).
void ofSetDialogProvider(std::shared_ptr<ofDialogProvider> provider);
ofFileDialogResult ofSystemSaveDialog(const std::string &defaultName, const std::string &message);
ofFileDialogResult ofSystemLoadDialog(const std::string &windowTitle = "", bool folderSelection = false, const std::string &defaultPath = "");

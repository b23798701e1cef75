#pragma once
#include "ofSystemUtils.h"

#include <string>

// Answers every dialog at once with a fixed result (cancelled by default); remembers what it
// was asked.
struct ScriptedDialogs : ofDialogProvider {
  ofFileDialogResult answer;
  std::string lastMessage, lastDefaultName, lastFolder;
  int asked = 0;
  void show(const ofFileDialogRequest &request, ofFileDialogAnswer respond) override {
    asked++;
    lastMessage = request.title;
    lastDefaultName = request.defaultName;
    lastFolder = request.folder;
    respond(answer);
  }
  // Answers with a chosen path from now on.
  void choose(const std::string &path) { answer = {true, path.substr(path.find_last_of('/') + 1), path}; }
};

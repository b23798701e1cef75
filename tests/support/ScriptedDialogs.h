#pragma once
#include "ofSystemUtils.h"

#include <string>

// Answers every dialog with a fixed result (cancelled by default); remembers what it was asked.
struct ScriptedDialogs : ofDialogProvider {
  ofFileDialogResult answer;
  std::string lastMessage, lastDefaultName;
  int asked = 0;
  ofFileDialogResult saveDialog(const std::string &defaultName, const std::string &message) override {
    asked++;
    lastDefaultName = defaultName;
    lastMessage = message;
    return answer;
  }
  ofFileDialogResult loadDialog(const std::string &title, bool, const std::string &) override {
    asked++;
    lastMessage = title;
    return answer;
  }
  // Answers with a chosen path from now on.
  void choose(const std::string &path) { answer = {true, path.substr(path.find_last_of('/') + 1), path}; }
};

#include "ofSystemUtils.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
class AnsweringProvider : public ofDialogProvider {
public:
  std::string lastName, lastMessage;
  ofFileDialogResult saveDialog(const std::string &defaultName, const std::string &message) override {
    lastName = defaultName;
    lastMessage = message;
    ofFileDialogResult result;
    result.bSuccess = true;
    result.fileName = defaultName;
    result.filePath = "/chosen/" + defaultName;
    return result;
  }
  ofFileDialogResult loadDialog(const std::string &, bool, const std::string &) override { return {}; }
};

// Puts a fake zenity first on PATH for the lifetime of the object.
class FakeZenity {
public:
  FakeZenity(const std::string &stdoutText, int exitCode) {
    std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + folder.path() +
                         "/args\"\nprintf '%s' '" + stdoutText + "'\nexit " + std::to_string(exitCode) + "\n";
    std::string path = folder.write("zenity", script);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.path() + ":" + previousPath).c_str(), 1);
  }
  ~FakeZenity() { setenv("PATH", previousPath.c_str(), 1); }
  std::string arguments() const {
    std::ifstream in(folder.path() + "/args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

private:
  TempFolder folder;
  std::string previousPath;
};
} // namespace

TEST(Dialogs, InstalledProviderAnswers) {
  auto provider = std::make_shared<AnsweringProvider>();
  ofSetDialogProvider(provider);
  ofFileDialogResult result = ofSystemSaveDialog("shot.png", "Save Screenshot");
  ofSetDialogProvider(nullptr);
  EXPECT_TRUE(result.bSuccess);
  EXPECT_EQ(result.getPath(), "/chosen/shot.png");
  EXPECT_EQ(provider->lastMessage, "Save Screenshot");
}

TEST(Dialogs, ZenitySaveReturnsPrintedPathAndPassesArgumentsVerbatim) {
  FakeZenity zenity("/home/me/My Shots/shot 1.png\n", 0);
  ofFileDialogResult result = ofSystemSaveDialog("a $(touch pwned) 'b'.png", "Save \"Strand\"");
  EXPECT_TRUE(result.bSuccess);
  EXPECT_EQ(result.getPath(), "/home/me/My Shots/shot 1.png");
  EXPECT_EQ(result.getName(), "shot 1.png");
  EXPECT_EQ(zenity.arguments(), "--file-selection\n--save\n--confirm-overwrite\n--filename=a $(touch pwned) 'b'.png\n"
                                "--title=Save \"Strand\"\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(Dialogs, ZenityCancelAndMissingZenityChooseNothing) {
  {
    FakeZenity zenity("", 1);
    ofFileDialogResult result = ofSystemLoadDialog("Select folder to save screenshots", true);
    EXPECT_FALSE(result.bSuccess);
    EXPECT_EQ(zenity.arguments(), "--file-selection\n--title=Select folder to save screenshots\n--directory\n");
  }
  TempFolder empty;
  std::string previousPath = std::getenv("PATH");
  setenv("PATH", empty.path().c_str(), 1);
  ofFileDialogResult result = ofSystemSaveDialog("x.json", "Save Strand");
  setenv("PATH", previousPath.c_str(), 1);
  EXPECT_FALSE(result.bSuccess);
  EXPECT_TRUE(result.getPath().empty());
}

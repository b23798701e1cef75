#include "core/ConfigService.h"
#include "support/FileSizeLimit.h"
#include "support/InjectedFaults.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;

namespace {
std::string readText(const std::string &path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The broken copies kept beside a file.
std::vector<std::string> copiesOf(const std::string &path) {
  std::vector<std::string> copies;
  for (auto &entry : fs::directory_iterator(fs::path(path).parent_path()))
    if (entry.path().string().rfind(path + ".broken-", 0) == 0) copies.push_back(entry.path().string());
  return copies;
}

struct WorkspaceFixture : testing::Test {
  TempHome home;
  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  ConfigService *config = ConfigService::getService();
  void SetUp() override {
    ofSetDialogProvider(dialogs);
    config->closeWorkspace();
  }
  void TearDown() override {
    ofSetDialogProvider(nullptr);
    config->closeWorkspace();
  }
};
} // namespace

TEST_F(WorkspaceFixture, SaveWithoutWorkspaceAsksAndCancelChangesNothing) {
  config->saveWorkspace();
  EXPECT_EQ(dialogs->asked, 1);
  EXPECT_EQ(dialogs->lastMessage, "Save Workspace");
  EXPECT_TRUE(std::regex_match(dialogs->lastDefaultName, std::regex(R"(Workspace-\d\d-\d\d-\d{4}\.json)")));
  EXPECT_EQ(dialogs->lastFolder, config->appDataBase() + "/vestrel/workspaces/");
  EXPECT_TRUE(fs::is_directory(dialogs->lastFolder)) << "made for the dialog to start in";
  EXPECT_FALSE(config->hasWorkspace());
}

TEST_F(WorkspaceFixture, SaveAsNamesItselfAndIsWrittenEvenRightAfterTheSameConfig) {
  config->saveConfig();
  std::string path = home.path() + "/My Set.json";
  dialogs->answer = {true, "My Set.json", path};
  config->saveWorkspaceAs();
  ASSERT_TRUE(config->hasWorkspace());
  nlohmann::json saved = config->loadJsonFile(path);
  EXPECT_EQ(saved["workspace"]["name"], "My Set.json");
  EXPECT_EQ(saved["workspace"]["path"], path);
  EXPECT_EQ(saved["configType"], "full");

  config->closeWorkspace();
  EXPECT_FALSE(config->buildConfig().contains("workspace"));
  dialogs->answer.filePath = path;
  bool opened = false;
  config->openWorkspaceDialog([&] { opened = true; });
  EXPECT_TRUE(opened);
  EXPECT_EQ(dialogs->lastFolder, config->workspacesFolder());
  EXPECT_EQ(config->currentWorkspace()->path, path);
  EXPECT_FALSE(config->loading);
}

// A file that does not parse, or parses but is no JSON object, loads nothing; its bytes are
// copied beside it before the save replaces it.
TEST_F(WorkspaceFixture, BrokenFileIsKeptBeforeItCanBeOverwritten) {
  std::string path = config->configPath();
  for (std::string text : {"{\"layout\": ", "[{\"layout\": {}}]", "null"}) {
    SCOPED_TRACE(text);
    std::ofstream(path) << text;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(config->loadConfigFile(path));
    std::string log = testing::internal::GetCapturedStdout();
    if (text != "{\"layout\": ") EXPECT_NE(log.find(path + " is not a JSON object."), std::string::npos) << log;
    config->lastSavedConfig = 0;
    config->saveConfig();
    int copies = 0;
    for (auto &entry : fs::directory_iterator(config->appDataBase())) {
      if (entry.path().filename().string().rfind("config.json.broken-", 0) != 0) continue;
      copies++;
      std::ifstream in(entry.path());
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
      fs::remove(entry.path());
    }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(config->loadJsonFile(path)["configType"], "full");
  }
}

// Where no copy can be made (here the disk takes no file as large as the broken one), the save
// that would write only what was applied is not made. Each save tries the copy again: once the
// disk has room, the user's bytes are kept and the run's graph is saved.
TEST_F(WorkspaceFixture, ABrokenFileThatCannotBeCopiedIsNotSavedOverUntilASaveCanCopyIt) {
  std::string path = config->configPath();
  std::string text = "[" + std::string(100000, ' ') + "]";
  std::ofstream(path) << text;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    FileSizeLimit limit(50000);
    EXPECT_FALSE(config->loadConfigFile(path));
    config->saveConfig();
  }
  std::string log = testing::internal::GetCapturedStderr();
  log += testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("Could not keep a copy of " + path + ": File too large"), std::string::npos) << log;
  EXPECT_NE(log.find("Not saving over " + path + ", which could not be copied aside (File too large)."), std::string::npos) << log;
  EXPECT_EQ(readText(path), text);
  EXPECT_TRUE(copiesOf(path).empty()) << "no part of a copy is left";

  testing::internal::CaptureStdout();
  config->saveConfig();
  log = testing::internal::GetCapturedStdout();
  std::vector<std::string> copies = copiesOf(path);
  ASSERT_EQ(copies.size(), 1u) << log;
  EXPECT_EQ(readText(copies[0]), text);
  EXPECT_NE(log.find(path + " is kept as " + copies[0]), std::string::npos) << log;
  EXPECT_EQ(config->loadJsonFile(path)["configType"], "full");
  config->saveConfig();
  EXPECT_EQ(copiesOf(path).size(), 1u) << "the hold ended with its copy";

  // A held file that is gone holds nothing to keep.
  std::ofstream(path) << text;
  {
    FileSizeLimit limit(50000);
    EXPECT_FALSE(config->loadConfigFile(path));
  }
  fs::remove(path);
  config->saveConfig();
  EXPECT_EQ(config->loadJsonFile(path)["configType"], "full");
}

// A config.json that can be neither read nor given a second name is held from the saves. Opening
// a workspace that cannot be used, where no copy of it can be made, holds that file too, and never
// frees config.json: the save at the end leaves it as the user saved it.
TEST_F(WorkspaceFixture, AHeldConfigIsNotFreedByAWorkspaceHeldAfterIt) {
  std::string path = config->configPath();
  std::string saved = nlohmann::json{{"configType", "full"}, {"mine", 1}}.dump();
  int run = 0;
  for (std::string unusable : {"[" + std::string(100000, ' ') + "]", "{\"layout\": " + std::string(100000, ' ')}) {
    SCOPED_TRACE(unusable.substr(0, 12));
    // Each row is a run of its own: nothing was saved yet.
    std::string workspace = home.path() + "/Set-" + std::to_string(++run) + ".json";
    config->lastSavedConfig = 0;
    std::ofstream(path) << saved;
    std::ofstream(workspace) << unusable;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
      InjectedFaults faults;
      faults.failEveryRead(path);
      faults.failLinks();
      config->loadDefaultConfig();
      {
        FileSizeLimit limit(50000);
        dialogs->choose(workspace);
        config->openWorkspaceDialog();
      }
      config->saveConfig();
    }
    std::string log = testing::internal::GetCapturedStderr();
    log += testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Could not keep a copy of " + workspace), std::string::npos) << log;
    EXPECT_NE(log.find("Not saving over " + path), std::string::npos) << log;
    EXPECT_EQ(readText(path), saved);
    EXPECT_EQ(readText(workspace), unusable);
  }
}

// "Save Workspace As" onto a workspace held from the saves keeps its old bytes, then saves.
TEST_F(WorkspaceFixture, SaveAsOntoAHeldWorkspaceKeepsItsBytesAndSaves) {
  std::string path = home.path() + "/Set.json";
  std::string text = "[" + std::string(100000, ' ') + "]";
  std::ofstream(path) << text;
  dialogs->choose(path);
  {
    FileSizeLimit limit(50000);
    config->openWorkspaceDialog();
  }
  EXPECT_FALSE(config->hasWorkspace());
  config->saveWorkspaceAs();
  ASSERT_TRUE(config->hasWorkspace());
  nlohmann::json saved = config->loadJsonFile(path);
  ASSERT_TRUE(saved.is_object()) << readText(path).substr(0, 20);
  EXPECT_EQ(saved["workspace"]["path"], path);
  std::vector<std::string> copies = copiesOf(path);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readText(copies[0]), text);
}

TEST_F(WorkspaceFixture, OpenedFileIsSavedWhereItWasOpenedFromNotWhereItPoints) {
  std::string elsewhere = home.path() + "/elsewhere.json";
  std::string opened = home.path() + "/received.json";
  std::ofstream(opened) << nlohmann::json{{"configType", "full"},
                                          {"workspace", {{"name", "elsewhere.json"}, {"path", elsewhere}}}}
                               .dump();
  dialogs->answer = {true, "received.json", opened};
  config->openWorkspaceDialog();
  ASSERT_TRUE(config->hasWorkspace());
  EXPECT_EQ(config->currentWorkspace()->path, opened);
  config->saveWorkspace();
  EXPECT_FALSE(fs::exists(elsewhere));
  EXPECT_EQ(config->loadJsonFile(opened)["workspace"]["path"], opened);

  std::string broken = home.path() + "/broken.json";
  std::ofstream(broken) << "not json";
  dialogs->answer = {true, "broken.json", broken};
  config->openWorkspaceDialog();
  EXPECT_EQ(config->currentWorkspace()->path, opened) << "a file that does not parse does not become current";
}

// A workspace whose reads fail as it is opened (a flaky drive, a network share) does not become
// current: the log says why, and "Save Workspace" asks where to save rather than save over it.
TEST_F(WorkspaceFixture, AWorkspaceThatCannotBeReadIsNotSavedOver) {
  std::string path = home.path() + "/Set.json";
  std::string text = nlohmann::json{{"configType", "full"}, {"shaders", nlohmann::json::object()}}.dump();
  std::ofstream(path) << text;
  for (bool everyRead : {true, false}) {
    SCOPED_TRACE(everyRead ? "every read fails" : "the first read fails once");
    dialogs->choose(path);
    testing::internal::CaptureStdout();
    {
      InjectedFaults faults;
      if (everyRead)
        faults.failEveryRead(path);
      else
        faults.failRead(path, 1);
      config->openWorkspaceDialog();
      EXPECT_GE(faults.reads(), 1) << "the workspace is read";
    }
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Cannot read " + path + ": Input/output error."), std::string::npos) << log;
    EXPECT_FALSE(config->hasWorkspace());
    dialogs->answer = {};
    config->saveWorkspace();
    EXPECT_EQ(dialogs->lastMessage, "Save Workspace");
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
  }
}

// A held workspace whose folder is away when a save or a load comes (a drive unplugged for a
// moment) stays held: that save is not written, and once the folder is back a save with no room
// for a copy still leaves the file as it was; one with room keeps a copy and writes. A held
// workspace that the user removed, its folder still there, is saved.
TEST_F(WorkspaceFixture, AHeldWorkspaceStaysHeldThroughASaveWhileItsFolderIsAway) {
  std::string folder = home.path() + "/drive", away = home.path() + "/drive-away";
  fs::create_directory(folder);
  std::string path = folder + "/Set.json";
  std::string text = nlohmann::json{{"configType", "full"}}.dump() + " and more" + std::string(100000, ' ');
  std::ofstream(path) << text;
  dialogs->choose(path);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    FileSizeLimit limit(50000);
    config->openWorkspaceDialog();
    fs::rename(folder, away);
    config->saveWorkspace();
    config->openWorkspaceDialog(); // finds no file: nothing is read
    fs::rename(away, folder);
    config->saveWorkspace();
  }
  std::string log = testing::internal::GetCapturedStderr();
  log += testing::internal::GetCapturedStdout();
  ASSERT_TRUE(config->hasWorkspace()) << "text after the object is ignored: the workspace loads" << log;
  EXPECT_NE(log.find("Not saving over " + path + ", which could not be copied aside (File too large)."), std::string::npos)
      << log;
  EXPECT_EQ(readText(path), text);
  EXPECT_TRUE(copiesOf(path).empty());

  config->saveWorkspace();
  std::vector<std::string> copies = copiesOf(path);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readText(copies[0]), text);
  EXPECT_EQ(config->loadJsonFile(path)["workspace"]["path"], path);

  std::ofstream(path) << text;
  {
    FileSizeLimit limit(50000);
    config->openWorkspaceDialog();
  }
  fs::remove(path);
  config->saveWorkspace();
  EXPECT_EQ(config->loadJsonFile(path)["workspace"]["path"], path);
}

// A hold covers its file by whatever path reaches it: "Save Workspace As" onto the held file
// through its real folder, a symlinked one, "." and "..", or a relative path is refused while no
// copy fits, and with room keeps one copy and writes.
TEST_F(WorkspaceFixture, AHoldCoversEverySpellingOfItsFilesPath) {
  std::string real = home.path() + "/real", link = home.path() + "/link";
  fs::create_directory(real);
  fs::create_directory_symlink(real, link);
  struct WorkingFolder {
    fs::path before = fs::current_path();
    ~WorkingFolder() { fs::current_path(before); }
  } restore;
  fs::current_path(link);
  std::string file = real + "/Set.json";
  std::string text = "[" + std::string(100000, ' ') + "]";
  struct Row {
    std::string opened, savedAs;
  } rows[] = {
      {link + "/Set.json", real + "/Set.json"},
      {link + "/Set.json", real + "/../real/Set.json"},
      {real + "/Set.json", link + "/./Set.json"},
      {real + "/Set.json", "../real/Set.json"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.opened + " saved as " + row.savedAs);
    for (const std::string &copy : copiesOf(file)) fs::remove(copy);
    std::ofstream(file) << text;
    config->closeWorkspace();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
      FileSizeLimit limit(50000);
      dialogs->choose(row.opened);
      config->openWorkspaceDialog();
      dialogs->choose(row.savedAs);
      config->saveWorkspaceAs();
    }
    std::string log = testing::internal::GetCapturedStderr();
    log += testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Not saving over " + row.savedAs), std::string::npos) << log;
    EXPECT_EQ(readText(file), text);
    EXPECT_TRUE(copiesOf(file).empty());
    EXPECT_FALSE(config->hasWorkspace());

    config->saveWorkspaceAs();
    std::vector<std::string> copies = copiesOf(file);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readText(copies[0]), text);
    EXPECT_EQ(config->loadJsonFile(file)["workspace"]["path"], row.savedAs);
    ASSERT_TRUE(config->hasWorkspace());
    EXPECT_EQ(config->currentWorkspace()->path, row.savedAs);
  }
}

// A "Save Workspace As" that is refused switches nothing: the workspace before it stays current,
// the next Save goes there, and config.json records it.
TEST_F(WorkspaceFixture, ARefusedSaveAsLeavesTheWorkspaceBeforeItCurrent) {
  std::string mine = home.path() + "/Mine.json", held = home.path() + "/Held.json";
  std::string text = "[" + std::string(100000, ' ') + "]";
  std::ofstream(mine) << nlohmann::json{{"configType", "full"}}.dump();
  std::ofstream(held) << text;
  dialogs->choose(mine);
  config->openWorkspaceDialog();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    FileSizeLimit limit(50000);
    dialogs->choose(held);
    config->openWorkspaceDialog();
    config->saveWorkspaceAs();
  }
  std::string log = testing::internal::GetCapturedStderr();
  log += testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("Not saving over " + held), std::string::npos) << log;
  EXPECT_NE(log.find(held + " was not saved: the current workspace stays as it was."), std::string::npos) << log;
  ASSERT_TRUE(config->hasWorkspace());
  EXPECT_EQ(config->currentWorkspace()->path, mine);

  config->saveWorkspace();
  config->saveConfig();
  EXPECT_EQ(config->loadJsonFile(mine)["workspace"]["path"], mine);
  EXPECT_EQ(config->loadJsonFile(config->configPath())["workspace"]["path"], mine);
  EXPECT_EQ(readText(held), text);
}

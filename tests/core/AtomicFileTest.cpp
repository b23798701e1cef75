#include "AtomicFile.h"
#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "support/PermissionsEnforced.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(AtomicFile, KillDuringSavesNeverLeavesAnUnreadableConfig) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  config->saveConfig();
  for (int round = 0; round < 5; round++) {
    int saves[2];
    ASSERT_EQ(pipe(saves), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::freopen("/dev/null", "w", stdout);
      close(saves[0]);
      // Every save has new content, so every iteration rewrites the file; each finished save is
      // told through the pipe.
      LayoutStateService *layout = LayoutStateService::getService();
      for (int i = 0;; i++) {
        layout->libraryPath = std::string(1000 + i % 5000, 'x');
        config->saveConfig();
        if (write(saves[1], "s", 1) != 1) _exit(1);
      }
    }
    close(saves[1]);
    // Killed in the middle of later saves, a few more each round.
    char told[64];
    for (size_t count = 0, wanted = 3 + 10 * size_t(round); count < wanted;) {
      ssize_t got = read(saves[0], told, std::min(sizeof told, wanted - count));
      ASSERT_GT(got, 0) << "the saving child ended";
      count += size_t(got);
    }
    kill(child, SIGKILL);
    close(saves[0]);
    waitpid(child, nullptr, 0);
    nlohmann::json saved = config->loadJsonFile(config->configPath());
    ASSERT_TRUE(saved.is_object()) << "round " << round;
    EXPECT_EQ(saved["configType"], "full");
  }
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileAndReportsFailure) {
  TempFolder folder;
  std::string path = folder.write("a.json", "old");
  EXPECT_TRUE(writeFileAtomically(path, "new"));
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
  EXPECT_FALSE(writeFileAtomically(folder.path() + "/missing-folder/a.json", "x"));
}

namespace {
mode_t modeOf(const std::string &path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}
} // namespace

// Every save used to reset the file to 0644, so a private workspace became readable by all. A
// mode that kept the owner from reading the file was passed on to the file saved in its place.
TEST(AtomicFile, ASavedFileKeepsItsModeAndANewOneFollowsTheUmaskAndTheOwnerReadsAndWritesEither) {
  TempFolder folder;
  for (auto [mode, expected] : {std::pair<mode_t, mode_t>{0600, 0600}, {0640, 0640}, {0664, 0664}, {0000, 0600},
                                {0444, 0644}, {0240, 0640}}) {
    std::string path = folder.write("kept.json", "old");
    chmod(path.c_str(), mode);
    ASSERT_TRUE(writeFileAtomically(path, "new"));
    EXPECT_EQ(modeOf(path), expected) << std::oct << mode;
  }
  for (auto [mask, expected] : {std::pair<mode_t, mode_t>{077, 0600}, {022, 0644}, {002, 0664}, {0277, 0600}}) {
    mode_t previous = umask(mask);
    std::string path = folder.path() + "/new-" + std::to_string(mask) + ".json";
    EXPECT_TRUE(writeFileAtomically(path, "new"));
    umask(previous);
    EXPECT_EQ(modeOf(path), expected) << std::oct << mask;
  }
}

TEST(AtomicFile, PrivateConfigAndWorkspaceStayPrivateThroughSaves) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  config->closeWorkspace();
  config->lastSavedConfig = 0;
  config->saveConfig();
  std::string workspace = home.path() + "/Private.json";
  config->setWorkspaceAndSave(std::make_shared<Workspace>("Private.json", workspace));
  for (const std::string &path : {config->configPath(), workspace}) chmod(path.c_str(), 0600);
  for (int round = 0; round < 2; round++) {
    LayoutStateService::getService()->flowEnabled = !LayoutStateService::getService()->flowEnabled;
    config->saveConfig();
    config->saveWorkspace();
  }
  for (const std::string &path : {config->configPath(), workspace}) {
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u) << path;
  }
  config->closeWorkspace();
}

// A config.json of mode 000 (restored from a backup, say) cannot be read and is kept aside; the
// save that follows used to be given mode 000 too, so every start lost the run before it.
TEST(AtomicFile, AConfigItsOwnerCannotReadIsReplacedByOneTheNextStartReads) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  config->closeWorkspace();
  config->lastSavedConfig = 0;
  const std::string path = config->configPath();
  std::ofstream(path) << R"({"configType": "full"})";
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  PermissionsEnforced enforced;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(config->loadConfigFile(path));
  config->saveConfig();
  EXPECT_TRUE(config->loadConfigFile(path)) << "the next start reads what was saved";
  const std::string log = testing::internal::GetCapturedStdout();
  const size_t denied = log.find("Cannot read " + path + ": Permission denied.");
  EXPECT_NE(denied, std::string::npos) << log;
  EXPECT_EQ(denied, log.rfind("Cannot read ")) << "only the first load fails: " << log;
  EXPECT_NE(log.find("Successfully saved config"), std::string::npos) << log;
  EXPECT_EQ(modeOf(path), 0600u);
}

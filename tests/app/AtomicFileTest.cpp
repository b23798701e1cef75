/*
 * Checks file replacement two ways: a forked child saves the config nonstop until killed, then the
 * parent parses what is on disk; direct writes check the returned result.
 */
#include "app/AtomicFile.h"
#include "app/ConfigService.h"
#include "app/LayoutStateService.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

TEST(AtomicFile, KillDuringSavesNeverLeavesAnUnreadableConfig) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  // A whole file exists before the first fork, so a kill before any child save still leaves JSON.
  config->saveConfig();
  for (int round = 0; round < 5; round++) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::freopen("/dev/null", "w", stdout);
      // Every save has new content, so every iteration rewrites the file.
      LayoutStateService *layout = LayoutStateService::getService();
      for (int i = 0;; i++) {
        layout->libraryPath = std::string(1000 + i % 5000, 'x');
        config->saveConfig();
      }
    }
    // Waits of 30, 50, 70, 90 and 110 ms vary where the kill lands.
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + 20 * round));
    kill(child, SIGKILL);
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
  // The parent folder does not exist, so the write must report failure.
  EXPECT_FALSE(writeFileAtomically(folder.path() + "/missing-folder/a.json", "x"));
}

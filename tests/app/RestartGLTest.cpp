#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
// Starts the app with HOME pointed at the test's folder, waits until its set-up finished,
// then ends it the way a desktop session does (SIGTERM). Returns its exit status.
int runAppOnce(const std::string &home) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string homeVar = "HOME=" + home;
  std::vector<char *> env;
  for (char **e = environ; *e; e++)
    if (std::string(*e).rfind("HOME=", 0) != 0) env.push_back(*e);
  env.push_back(homeVar.data());
  env.push_back(nullptr);
  char *argv[] = {const_cast<char *>(VESTREL_APP_PATH), nullptr};
  pid_t pid;
  int spawned = posix_spawn(&pid, VESTREL_APP_PATH, &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) return -1;

  std::string output;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (output.find("Switching font scale") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{pipeFds[0], POLLIN, 0};
    if (poll(&fd, 1, 200) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(pipeFds[0], buffer, sizeof(buffer));
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
  }
  kill(pid, SIGTERM);
  // Keep draining so the app never blocks on a full pipe while it saves.
  while (true) {
    char buffer[4096];
    ssize_t n = read(pipeFds[0], buffer, sizeof(buffer));
    if (n <= 0) break;
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}
} // namespace

TEST(Restart, TheAppComesBackWithTheSameGraphAndSavesItOnTermination) {
  TempFolder home;
  std::string dataFolder = home.path() + "/.local/share/com.marrowfen.vestrel";
  std::filesystem::create_directories(dataFolder);
  nlohmann::json config = {
      {"configType", "full"},
      {"shaders",
       {{"shader-a", {{"shaderType", 1}, {"shaderId", "shader-a"}, {"x", 100}, {"y", 50},
                      {"param", {{"Hue", {{"value", 0.25}, {"paramId", "Hue-0000aaaa"}}}}}, {"osc", nlohmann::json::object()}}},
        {"shader-b", {{"shaderType", 5}, {"shaderId", "shader-b"}, {"x", 400}, {"y", 50},
                      {"param", nlohmann::json::object()}, {"osc", nlohmann::json::object()}}}}},
      {"connections",
       {{"old-id", {{"id", "old-id"}, {"start", "shader-a"}, {"end", "shader-b"}, {"type", 0}, {"inputSlot", 0},
                    {"outputSlot", 0}}}}}};
  std::ofstream(dataFolder + "/config.json") << config.dump(4);

  int status = runAppOnce(home.path());
  ASSERT_TRUE(WIFEXITED(status)) << "the app ends cleanly on SIGTERM";
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::ifstream in(dataFolder + "/config.json");
  nlohmann::json saved = nlohmann::json::parse(in);
  ASSERT_TRUE(saved["shaders"].contains("shader-a"));
  ASSERT_TRUE(saved["shaders"].contains("shader-b"));
  EXPECT_EQ(saved["shaders"]["shader-a"]["shaderType"], 1);
  EXPECT_FLOAT_EQ(saved["shaders"]["shader-a"]["param"]["Hue"]["value"].get<float>(), 0.25f);
  EXPECT_EQ(saved["shaders"]["shader-a"]["param"]["Hue"]["paramId"], "Hue-0000aaaa");
  ASSERT_EQ(saved["connections"].size(), 1u);
  auto connection = saved["connections"].begin().value();
  EXPECT_EQ(connection["start"], "shader-a");
  EXPECT_EQ(connection["end"], "shader-b");
  EXPECT_TRUE(std::filesystem::is_directory(dataFolder + "/vestrel/strands"));
}

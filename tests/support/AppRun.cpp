/*
 * Runs the app as a child process with its standard output captured through a pipe, and writes the
 * config file such a run can load. A run reads output until the set-up message appears or a minute
 * has passed, goes on reading for the requested time, sends SIGTERM, drains the pipe to its end
 * and only then reaps the process. The config must be written under the same home folder before
 * the run starts.
 */
#include "support/AppRun.h"
#include "support/SourcePaths.h"
#include "support/SpawnList.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int runAppProcessOnce(const std::string &home) { return runAppProcess(home, {}, 0).status; }

AppProcessRun runAppProcess(const std::string &home, const std::vector<std::string> &environment,
                            double secondsAfterSetup) {
  AppProcessRun run;
  int pipeFds[2];
  // Returning here, or after a failed spawn, leaves the status at its initial -1.
  if (pipe(pipeFds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<std::string> variables = environment;
  variables.push_back("HOME=" + home);
  SpawnList env = SpawnList::environmentWith(variables);
  char *argv[] = {const_cast<char *>(appPath()), nullptr};
  pid_t pid;
  auto started = std::chrono::steady_clock::now();
  int spawned = posix_spawn(&pid, appPath(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its copy of the write end: while it is open, read never reports end of
  // file and the last drain loop would not finish.
  close(pipeFds[1]);
  if (spawned != 0) return run;

  // Polling for 50 ms at a time lets the condition be checked again even while the app prints
  // nothing. End of file or a read error ends the loop early.
  auto readFor = [&](auto until) {
    while (until()) {
      pollfd fd{pipeFds[0], POLLIN, 0};
      if (poll(&fd, 1, 50) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(pipeFds[0], buffer, sizeof(buffer));
      if (n <= 0) break;
      run.output.append(buffer, static_cast<size_t>(n));
    }
  };
  auto deadline = started + std::chrono::seconds(60);
  readFor([&] {
    // The search covers all output so far, so a message split across two reads is still found.
    return run.output.find("Switching font scale") == std::string::npos && std::chrono::steady_clock::now() < deadline;
  });
  auto setUp = std::chrono::steady_clock::now();
  run.setupSeconds = std::chrono::duration<double>(setUp - started).count();
  auto lingerEnd = setUp + std::chrono::duration<double>(secondsAfterSetup);
  // With 0 seconds, as runAppProcessOnce passes, the condition is false at once and nothing is
  // read here.
  readFor([&] { return std::chrono::steady_clock::now() < lingerEnd; });
  kill(pid, SIGTERM);
  // Keep draining so the app never blocks on a full pipe while it saves.
  while (true) {
    char buffer[4096];
    ssize_t n = read(pipeFds[0], buffer, sizeof(buffer));
    if (n <= 0) break;
    run.output.append(buffer, static_cast<size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // This is the raw waitpid status, not the exit code: on Linux a normal exit with 0 gives 0, exit
  // code 1 gives 256, and death by SIGTERM gives 15.
  run.status = status;
  return run;
}

std::string writeMovieIntoEffectConfig(const std::string &home, const std::string &movie, int shaderType,
                                       const std::string &effectId, int effectX) {
  std::string dataFolder = home + "/.local/share/com.marrowfen.vestrel";
  std::filesystem::create_directories(dataFolder);
  // The JSON library makes a braced list an object only if each element is a pair starting with a
  // string, hence the extra braces around single entries. The link's start and end must repeat the
  // ids used above it.
  nlohmann::json config = {
      {"configType", "full"},
      {"sources",
       {{"movie", {{"videoSourceType", 1}, {"id", "movie"}, {"sourceName", "clip"}, {"path", movie},
                   {"x", 0}, {"y", 0}, {"mute", true}, {"volume", 0.5}, {"boomerang", false}}}}},
      {"shaders",
       {{effectId, {{"shaderType", shaderType}, {"shaderId", effectId}, {"x", effectX}, {"y", 0},
                    {"param", nlohmann::json::object()}, {"osc", nlohmann::json::object()}}}}},
      {"connections",
       {{"link", {{"id", "link"}, {"start", "movie"}, {"end", effectId}, {"type", 1}, {"inputSlot", 0},
                  {"outputSlot", 0}}}}}};
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // function returns.
  std::ofstream(dataFolder + "/config.json") << config.dump(4);
  return dataFolder;
}

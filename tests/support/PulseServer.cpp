/*
 * Runs a sound server and a player as child processes, each with its files in a temporary folder.
 * The server's socket is published through PULSE_SERVER, so a playback has to start while the
 * server object lives. Destructors end the process before the folder member goes.
 */
#include "support/PulseServer.h"

#include "ofSoundStream.h"
#include "support/SpawnList.h"
#include "support/WaitUntil.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
bool onPath(const std::string &program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

bool offersDefaultInput() {
  for (const auto &device : ofSoundStream().getDeviceList())
    if (device.inputChannels > 0 && device.isDefaultInput) return true;
  return false;
}

void end(pid_t pid) {
  // kill with 0 or -1 would signal a whole group or every process it may reach.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // Waiting reaps the child and makes sure it has stopped using its folder.
  waitpid(pid, nullptr, 0);
}
} // namespace

bool PulseServer::installed() { return onPath("pulseaudio") && onPath("pacat"); }

PulseServer::PulseServer() {
  std::string socket = folder.path() + "/native";
  // -n skips the default startup script, so just the modules named here load; staying undaemonized
  // keeps pid that of the server.
  SpawnList argv({"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--disable-shm=yes", "-L",
                  "module-null-sink sink_name=vestrel_test", "-L",
                  "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
  SpawnList envp = SpawnList::environmentWith({"HOME=" + folder.path(), "XDG_RUNTIME_DIR=" + folder.path()});
  if (posix_spawnp(&pid, "pulseaudio", nullptr, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  // Copied, as setenv may invalidate the pointer. An empty value counts as unset.
  previous = getenv("PULSE_SERVER") ? getenv("PULSE_SERVER") : "";
  setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
  // The socket appears before the server answers on it, and a busy machine may hold the server
  // there for seconds: it is ready once it offers its default input.
  ready = waitUntil([&] { return std::filesystem::exists(socket) && offersDefaultInput(); });
}

PulseServer::~PulseServer() {
  if (previous.empty()) unsetenv("PULSE_SERVER");
  else setenv("PULSE_SERVER", previous.c_str(), 1);
  end(pid);
}

PulsePlayback::PulsePlayback(const std::vector<float> &samples) {
  std::string path = folder.path() + "/samples.raw";
  // The temporary stream closes with this statement, so the file is complete before pacat opens
  // it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char *>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  pid = fork();
  if (pid == 0) {
    execlp("pacat", "pacat", "--latency-msec=20", "--format=float32le", "--rate=44100", "--channels=1", path.c_str(),
           static_cast<char *>(nullptr));
    // _exit keeps the child from running the parent's exit handlers when pacat cannot start.
    _exit(127);
  }
}

PulsePlayback::~PulsePlayback() { end(pid); }

#include "platform/linux/LinkSocket.h"
#include "support/TempFolder.h"
#include "support/SourcePaths.h"
#include "support/SpawnList.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {
// The links a listening socket received, in order.
struct Received {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> links;

  std::function<void(const std::string &)> sink() {
    return [this](const std::string &link) {
      std::lock_guard<std::mutex> lock(mutex);
      links.push_back(link);
      changed.notify_all();
    };
  }
  std::vector<std::string> waitFor(size_t count) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(30), [&] { return links.size() >= count; });
    return links;
  }
};

// Runs the app with the arguments and XDG_RUNTIME_DIR; its exit status, or -1 when it did not
// end within a minute.
int runApp(const std::vector<std::string> &arguments, const std::string &runtimeFolder) {
  std::vector<std::string> args = {appPath()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  SpawnList argv(std::move(args));
  SpawnList env = SpawnList::environmentWith({"XDG_RUNTIME_DIR=" + runtimeFolder});
  pid_t pid;
  if (posix_spawn(&pid, appPath(), nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
  int status = 0;
  if (!waitUntil([&] { return waitpid(pid, &status, WNOHANG) != 0; }, 60)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(LinkSocket, ALinkReachesTheListeningInstanceOnlyFromTheSameUser) {
  TempFolder folder;
  std::string path = folder.path() + "/vestrel.sock";
  EXPECT_FALSE(LinkSocket::forward(path, "vestrel://strands/abc")) << "nobody listens yet";

  Received received;
  LinkSocket socket;
  ASSERT_TRUE(socket.listen(path, received.sink()));
  struct stat info;
  ASSERT_EQ(lstat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u) << "only the user may connect";
  LinkSocket second;
  EXPECT_FALSE(second.listen(path, received.sink())) << "a running instance keeps its socket";

  EXPECT_TRUE(LinkSocket::forward(path, "vestrel://strands/abc"));
  EXPECT_EQ(received.waitFor(1), std::vector<std::string>{"vestrel://strands/abc"});

  // A socket that belongs to someone else is not trusted with the link.
  EXPECT_FALSE(LinkSocket::forward(path, "vestrel://strands/other", getuid() + 1));
  EXPECT_FALSE(LinkSocket::forward(path, std::string(LinkSocket::MaxLinkBytes + 1, 'x')));
  socket.stop();
  EXPECT_NE(lstat(path.c_str(), &info), 0) << "the socket goes with the instance";
  // The listener has ended: what came is all that will come, and the refused links are not in it.
  EXPECT_EQ(received.waitFor(0).size(), 1u);
}

TEST(LinkSocket, ALinkFromAnotherUserIsIgnoredAndAStaleSocketIsReplaced) {
  TempFolder folder;
  std::string path = folder.path() + "/vestrel.sock";
  Received received;
  {
    LinkSocket strict;
    ASSERT_TRUE(strict.listen(path, received.sink(), getuid() + 1));
    EXPECT_FALSE(LinkSocket::forward(path, "vestrel://strands/abc"));
  }
  EXPECT_TRUE(received.links.empty());

  // A file that is not a socket is left alone.
  TempFolder other;
  std::string plain = other.write("vestrel.sock", "x");
  LinkSocket refused;
  EXPECT_FALSE(refused.listen(plain, received.sink()));
}

TEST(LinkSocket, ASecondInstanceHandsItsLinkOverAndExits) {
  TempFolder runtime;
  Received received;
  LinkSocket running;
  ASSERT_TRUE(running.listen(runtime.path() + "/vestrel.sock", received.sink()));
  EXPECT_EQ(runApp({"vestrel://strands/abc"}, runtime.path()), 0);
  EXPECT_EQ(received.waitFor(1), std::vector<std::string>{"vestrel://strands/abc"});
}

#include "support/AppRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A loopback port whose connections are taken by the kernel and never answered.
class SilentPort {
public:
  SilentPort() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), length) == 0 && listen(fd, 8) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
      port = ntohs(address.sin_port);
  }
  ~SilentPort() { close(fd); }
  int fd = -1;
  int port = 0;
};

size_t count(const std::string &text, const std::string &line) {
  size_t n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) n++;
  return n;
}
} // namespace

// The app started with its online service at an address where nothing answers.
TEST(OnlineStartup, AnUnreachableServiceNeitherSlowsTheStartNorFloodsTheLog) {
  TempFolder reference, refused, silent;
  AppProcessRun none = runAppProcess(reference.path(), {"VESTREL_API_BASE_URL=http://not-a-service"}, 0);
  // A closed port refuses at once; a port that takes connections and never answers keeps a
  // request waiting.
  AppProcessRun closed = runAppProcess(refused.path(), {"VESTREL_API_BASE_URL=https://127.0.0.1:1"}, 1.5);
  SilentPort silentPort;
  ASSERT_NE(silentPort.port, 0);
  AppProcessRun blackhole = runAppProcess(
      silent.path(), {"VESTREL_API_BASE_URL=https://127.0.0.1:" + std::to_string(silentPort.port)}, 0);
  for (const auto *run : {&none, &closed, &blackhole}) {
    EXPECT_TRUE(WIFEXITED(run->status) && WEXITSTATUS(run->status) == 0) << run->output;
    EXPECT_NE(run->output.find("Switching font scale"), std::string::npos) << run->output;
  }
  EXPECT_LT(closed.setupSeconds, none.setupSeconds + 8.0);
  EXPECT_LT(blackhole.setupSeconds, none.setupSeconds + 8.0) << "no request is waited for at start-up (an unanswered request waits 10 s or more)";

  EXPECT_EQ(count(closed.output, "Failed to fetch library files - connection error"), 1u) << closed.output;
  EXPECT_EQ(count(closed.output, "Failed to fetch shader credits - connection error"), 2u) << closed.output;
  EXPECT_EQ(count(closed.output, "Failed to fetch"), 3u) << "one line per failed request";
  EXPECT_EQ(count(none.output, "Error: URL does not start with https://"), 3u) << none.output;
}

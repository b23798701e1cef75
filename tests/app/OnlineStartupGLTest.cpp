#include "support/AppRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {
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
  // A closed port refuses at once; a non-routable address never answers.
  AppProcessRun closed = runAppProcess(refused.path(), {"VESTREL_API_BASE_URL=https://127.0.0.1:1"}, 1.5);
  AppProcessRun blackhole = runAppProcess(silent.path(), {"VESTREL_API_BASE_URL=https://10.255.255.1"}, 0);
  for (const auto *run : {&none, &closed, &blackhole}) {
    EXPECT_TRUE(WIFEXITED(run->status) && WEXITSTATUS(run->status) == 0) << run->output;
    EXPECT_NE(run->output.find("Switching font scale"), std::string::npos) << run->output;
  }
  EXPECT_LT(closed.setupSeconds, none.setupSeconds + 6.0);
  EXPECT_LT(blackhole.setupSeconds, none.setupSeconds + 6.0) << "no request is waited for at start-up (a connection waits 10 s)";

  EXPECT_EQ(count(closed.output, "Failed to fetch library files - connection error"), 1u) << closed.output;
  EXPECT_EQ(count(closed.output, "Failed to fetch shader credits - connection error"), 2u) << closed.output;
  EXPECT_EQ(count(closed.output, "Failed to fetch"), 3u) << "one line per failed request";
  EXPECT_EQ(count(none.output, "Error: URL does not start with https://"), 3u) << none.output;
}

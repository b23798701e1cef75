/*
 * Checks text formatting, the two log levels and the random identifiers. The log tests capture
 * standard output, and the identifier tests look at both the shape of an id and its uniqueness
 * across threads.
 */
#include "core/Formatting.h"
#include "core/Uuid.h"
#include "support/VerboseLog.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

TEST(Formatting, FormatsWithoutAndWithConversions) {
  EXPECT_EQ(formatString("plain text"), "plain text");
  EXPECT_EQ(formatString(""), "");
  EXPECT_EQ(formatString("%s=%d", "a", 3), "a=3");
  EXPECT_EQ(formatString("%.1f → %.1f", 1.0, 2.0), "1.0 → 2.0");
  // Long enough to show that the result is not cut to a small fixed buffer.
  std::string longText(10000, 'x');
  EXPECT_EQ(formatString("%s", longText.c_str()), longText);
}

TEST(Formatting, DebugLinesShowOnlyInTheVerboseLog) {
  testing::internal::CaptureStdout();
  logMessage("a notice");
  logDebug("moved to %d", 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "a notice\n");
  // Debug lines show while this object lives, so the same kind of call that printed nothing above
  // now prints.
  VerboseLog verbose;
  testing::internal::CaptureStdout();
  logDebug("moved to %d", 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "moved to 2\n");
}

TEST(Uuid, HasFiveLowerHexGroups) {
  for (int i = 0; i < 20; i++) {
    std::string id = generateUuid();
    ASSERT_EQ(id.size(), 36u);
    for (size_t p = 0; p < id.size(); p++) {
      // Dashes at these positions split 32 hex digits into groups of 8, 4, 4, 4 and 12, which
      // makes 36 characters.
      if (p == 8 || p == 13 || p == 18 || p == 23)
        EXPECT_EQ(id[p], '-');
      else
        EXPECT_TRUE((id[p] >= '0' && id[p] <= '9') || (id[p] >= 'a' && id[p] <= 'f')) << id;
    }
  }
  // The argument counts bytes, each written as two digits.
  EXPECT_EQ(randomHexString(4).size(), 8u);
  EXPECT_EQ(randomHexString(0), "");
  EXPECT_NE(generateUuid(), generateUuid());
}

// Each thread draws from a generator of its own: one seeded like another would repeat its ids.
TEST(Uuid, NeverRepeatWithinOrAcrossThreads) {
  constexpr int Threads = 4, PerThread = 5000;
  std::vector<std::vector<std::string>> made(Threads);
  std::vector<std::thread> threads;
  // Each thread fills its own vector, and the outer one never grows meanwhile, so no lock is
  // needed.
  for (auto &ids : made)
    threads.emplace_back([&ids] {
      for (int i = 0; i < PerThread; i++) ids.push_back(generateUuid());
    });
  for (auto &thread : threads) thread.join();
  std::set<std::string> distinct;
  for (auto &ids : made) distinct.insert(ids.begin(), ids.end());
  // The set drops duplicates, so a single repeated id would leave fewer than 20000.
  EXPECT_EQ(distinct.size(), size_t(Threads * PerThread));
}

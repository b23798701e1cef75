#include "support/AppRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

// A performer reads the app's log on stage: a normal run writes no line per frame, per movie
// loop or per analysed buffer, so no line comes again and again while the app runs on.
TEST(AppLog, ANormalRunRepeatsNoLine) {
  TempFolder home;
  AppProcessRun run = runAppProcess(home.path(), {}, 3.0);
  ASSERT_NE(run.output.find("Switching font scale"), std::string::npos) << run.output;
  std::map<std::string, int> counts;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) counts[line]++;
  for (auto &[line, count] : counts) EXPECT_LE(count, 3) << "\"" << line << "\" " << count << " times";
  for (const char *debug : {"[BPM Status]", "lerpSpeed:", "Moving to "})
    EXPECT_EQ(run.output.find(debug), std::string::npos) << debug;
}

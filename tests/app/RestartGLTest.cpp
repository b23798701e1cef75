/*
 * Seeds a throwaway home folder with a config.json, runs the whole app on it as a separate
 * process, and judges the run by its exit status and the files it leaves behind. The seed must be
 * on disk before the process starts, and the results are read only after it has ended. One test
 * follows a sound graph through load and save, the other follows damaged files.
 */
#include "support/AppRun.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

TEST(Restart, TheAppComesBackWithTheSameGraphAndSavesItOnTermination) {
  TempFolder home;
  std::string dataFolder = home.path() + "/.local/share/com.marrowfen.vestrel";
  // An ofstream creates no folders, so without this the seed would silently not be written.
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
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the app starts.
  std::ofstream(dataFolder + "/config.json") << config.dump(4);

  int status = runAppProcessOnce(home.path());
  ASSERT_TRUE(WIFEXITED(status)) << "the app ends cleanly on SIGTERM";
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::ifstream in(dataFolder + "/config.json");
  nlohmann::json saved = nlohmann::json::parse(in);
  // Asserted first because operator[] on a non-const json inserts null for a missing key instead
  // of failing.
  ASSERT_TRUE(saved["shaders"].contains("shader-a"));
  ASSERT_TRUE(saved["shaders"].contains("shader-b"));
  EXPECT_EQ(saved["shaders"]["shader-a"]["shaderType"], 1);
  EXPECT_FLOAT_EQ(saved["shaders"]["shader-a"]["param"]["Hue"]["value"].get<float>(), 0.25f);
  EXPECT_EQ(saved["shaders"]["shader-a"]["param"]["Hue"]["paramId"], "Hue-0000aaaa");
  ASSERT_EQ(saved["connections"].size(), 1u);
  // Taken by position, not under "old-id", so the check holds whatever key the app saves the link
  // under.
  auto connection = saved["connections"].begin().value();
  EXPECT_EQ(connection["start"], "shader-a");
  EXPECT_EQ(connection["end"], "shader-b");
  EXPECT_TRUE(std::filesystem::is_directory(dataFolder + "/vestrel/strands"));
}

// A damaged config.json used to crash the app at every start (deep nesting, a number too large
// for a double) or lose whole sections at the next save (one bad entry). Each now starts, runs
// and ends cleanly, keeps the original beside the file and, for a private file, its mode.
TEST(Restart, DamagedConfigFilesStartTheAppAndAreKeptAside) {
  nlohmann::json chain = {{"configType", "full"}};
  for (int i = 0; i < 4; i++) {
    std::string id = "s" + std::to_string(i);
    chain["shaders"][id] = {{"shaderType", 1}, {"shaderId", id}, {"param", nlohmann::json::object()},
                            {"osc", nlohmann::json::object()}};
    if (i > 0)
      chain["connections"]["c" + std::to_string(i)] = {{"id", "c" + std::to_string(i)}, {"start", "s" + std::to_string(i - 1)},
                                                       {"end", id}, {"type", 0}, {"inputSlot", 0}, {"outputSlot", 0}};
  }
  // Dropping s0 also costs c1, which starts there, and c2 has a number as its end. That leaves s1
  // to s3 and the single link c3, from s2 to s3.
  nlohmann::json badEntries = chain;
  badEntries["shaders"]["s0"].erase("shaderType");
  badEntries["connections"]["c2"]["end"] = 7;
  // The first two are raw text because a json value cannot produce them: 1e999 is beyond a
  // double's range of about 1.8e308.
  const std::pair<const char *, std::string> cases[] = {
      {"nested osc", R"({"configType": "full", "osc": )" + std::string(300000, '[') + std::string(300000, ']') + "}"},
      {"number too large", R"({"configType": "full", "layout": {"resolution": 1e999}})"},
      {"a bad shader and a bad connection", badEntries.dump(4)},
  };
  for (const auto &[what, text] : cases) {
    TempFolder home;
    std::string dataFolder = home.path() + "/.local/share/com.marrowfen.vestrel";
    std::filesystem::create_directories(dataFolder);
    std::string path = dataFolder + "/config.json";
    std::ofstream(path) << text;
    chmod(path.c_str(), 0600);

    int status = runAppProcessOnce(home.path());
    ASSERT_TRUE(WIFEXITED(status)) << what;
    EXPECT_EQ(WEXITSTATUS(status), 0) << what;
    std::vector<std::string> copies;
    for (auto &entry : std::filesystem::directory_iterator(dataFolder))
      if (entry.path().filename().string().rfind("config.json.broken-", 0) == 0) {
        std::ifstream in(entry.path());
        copies.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
      }
    // Comparing whole vectors demands exactly one copy, identical to the original byte for byte.
    EXPECT_EQ(copies, std::vector<std::string>{text}) << what;
    struct stat info {};
    stat(path.c_str(), &info);
    // The mask strips the file type bits from st_mode. If stat fails, info stays zeroed and the
    // comparison fails.
    EXPECT_EQ(info.st_mode & 07777, 0600u) << what;
    if (text == badEntries.dump(4)) {
      std::ifstream in(path);
      nlohmann::json saved = nlohmann::json::parse(in);
      EXPECT_EQ(saved["shaders"].size(), 3u) << "s1, s2 and s3 are kept";
      ASSERT_EQ(saved["connections"].size(), 1u) << "c3 is kept";
      EXPECT_EQ(saved["connections"].begin().value()["end"], "s3");
    }
  }
}

/*
 * Checks which folders a start creates, how presets are found and ordered, and how configuration
 * files are saved and read when they are missing, empty, malformed or fail partway. The
 * configuration service is one shared object whose paths follow the home folder, so tests that use
 * the data tree first put a TempHome in place. Reports are checked by capturing standard output,
 * and each capture is fetched before the next one begins.
 */
#include "core/ConfigService.h"
#include "core/DataFolders.h"
#include "support/InjectedFaults.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {
// Collects the full paths of everything below root, without root itself. A set makes two snapshots
// comparable whatever order the directory is listed in.
std::set<std::string> treeOf(const std::string &root) {
  std::set<std::string> entries;
  for (auto &entry : fs::recursive_directory_iterator(root)) entries.insert(entry.path().string());
  return entries;
}
} // namespace

TEST(DataFolders, FirstStartMakesTheTreeAndSecondStartMakesNothing) {
  TempHome home;
  initializeDataFolders();
  std::string data = home.path() + "/.local/share/com.marrowfen.vestrel";
  for (const char *sub : {"/vestrel", "/vestrel/sentry", "/vestrel/shaders", "/vestrel/videos", "/vestrel/strands",
                          "/vestrel/exports", "/vestrel/shaders/HSB", "/vestrel/shaders/Glitch",
                          "/vestrel/shaders/Windows", "/vestrel/shaders/Autotangent"})
    EXPECT_TRUE(fs::is_directory(data + sub)) << sub;
  EXPECT_FALSE(fs::exists(data + "/vestrel/shaders/Octahedron")) << "generators get no preset folder";
  EXPECT_EQ(ConfigService::getService()->configPath(), data + "/config.json");

  auto before = treeOf(home.path());
  // That makes 78 entries, all of them folders. There are 69 preset folders for a list of 70,
  // because two entries of the list share the Glitch folder.
  EXPECT_EQ(before.size(), 1u + 6u + 69u + 2u); // .local/share, the data folder, app folder + 5, 69 preset folders
  initializeDataFolders();
  EXPECT_EQ(treeOf(home.path()), before);
}

TEST(DataFolders, PresetFolderListAndNames) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  auto folders = config->shaderPresetFolders();
  ASSERT_EQ(folders.size(), 70u);
  EXPECT_EQ(folders[43], folders[62]);
  EXPECT_EQ(folders[43], config->appDataFolder("/shaders/Glitch"));
  // Types outside the known ones, too high or negative, share one fallback folder instead of
  // failing.
  for (int type : {160, -1})
    EXPECT_EQ(config->shaderPresetFolder(type), config->appDataFolder("/shaders/Unknown Shader"));
}

TEST(DataFolders, PresetFilesListsJsonFilesInNumericThenPathOrder) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  std::string folder = config->shaderPresetFolder(1);
  // Makes the preset folder as well as a directory named like a preset, which must not be listed
  // as one.
  fs::create_directories(folder + "/b.json");
  for (const char *name : {"10.json", "9.json", "a.json", "notes.json.bak", "readme.txt"})
    std::ofstream(folder + "/" + name) << "{}";
  auto presets = config->shaderPresetFiles(1);
  std::vector<std::string> names;
  for (auto &[name, path] : presets) {
    names.push_back(name);
    EXPECT_EQ(path, folder + "/" + name);
  }
  // By plain text order "10.json" would come before "9.json"; the numeric order puts 9 first, and
  // names without a number follow. notes.json.bak is listed because ".json" may stand anywhere in
  // the name.
  EXPECT_EQ(names, (std::vector<std::string>{"9.json", "10.json", "a.json", "notes.json.bak"}));
}

TEST(ConfigServiceJson, LoadJsonFileAnswers) {
  TempFolder folder;
  ConfigService *config = ConfigService::getService();
  EXPECT_TRUE(config->loadJsonFile(folder.path() + "/missing.json").is_null());
  // A caller can tell the cases apart: null means there is no file, while the number 0 means a
  // file exists but gave no usable JSON.
  EXPECT_EQ(config->loadJsonFile(folder.write("empty.json", "")), nlohmann::json(0));
  EXPECT_EQ(config->loadJsonFile(folder.write("bad.json", "{\"a\": ")), nlohmann::json(0));
  // Parsing stops after the first complete value, so text behind it is ignored rather than making
  // the file malformed.
  EXPECT_EQ(config->loadJsonFile(folder.write("trail.json", "{} trailing text")), nlohmann::json::object());
  EXPECT_EQ(config->loadJsonFile(folder.write("ok.json", "{\"a\": [1, 2]}"))["a"][1], 2);
}

TEST(ConfigServiceJson, AppDataBaseIsMadeAgainAfterRemoval) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  std::string base = config->appDataBase();
  fs::remove_all(base);
  // appDataBase() creates the folder while answering, so a caller can write below the returned
  // path without making it first.
  EXPECT_EQ(config->appDataBase(), base);
  EXPECT_TRUE(fs::is_directory(base));
}

TEST(ConfigServiceSave, SavesAtomicallyAndSkipsIdenticalContent) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  // The service remembers its last save across tests. Without this reset, content equal to an
  // earlier test's could be skipped, and no file would appear in this new home.
  config->lastSavedConfig = 0;
  testing::internal::CaptureStdout();
  config->saveConfig();
  config->saveConfig();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Successfully saved config"), std::string::npos);
  EXPECT_NE(out.find("No need to save identical config"), std::string::npos);
  auto saved = config->loadJsonFile(config->configPath());
  EXPECT_EQ(saved["configType"], "full");
  // Temporary files would stand beside config.json, so this is the folder to search.
  for (auto &entry : fs::directory_iterator(config->appDataBase()))
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << "no temporary file is left behind";
}

TEST(ConfigServiceLoad, ReportsMissingEmptyAndMalformedFiles) {
  TempFolder folder;
  ConfigService *config = ConfigService::getService();
  struct Case { std::string path; std::string message; };
  // "[1]" is valid JSON, but a configuration has to be an object, so it gets the same message as a
  // missing file. Empty and malformed files each have a message that names the path.
  std::vector<Case> cases = {
      {folder.path() + "/missing.json", "Failed to parse JSON file."},
      {folder.write("empty.json", ""), "JSON file for " + folder.path() + "/empty.json is empty."},
      {folder.write("bad.json", "{oops"), "Could not load JSON file for " + folder.path() + "/bad.json."},
      {folder.write("array.json", "[1]"), "Failed to parse JSON file."},
  };
  for (const Case &c : cases) {
    testing::internal::CaptureStdout();
    config->loadConfigFile(c.path);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    // Each way of failing has to clear this flag, not just a load that succeeds.
    EXPECT_FALSE(config->loading);
  }
}

// A file larger than one read: whichever of its reads fails, once, the file is unreadable, never
// empty or cut short, whatever the reads after it give.
TEST(ConfigServiceLoad, AFileWhoseReadFailsOnceAtAnyReadIsUnreadable) {
  TempFolder folder;
  nlohmann::json graph = {{"configType", "full"}, {"shaders", nlohmann::json::object()}};
  // Each entry takes about 80 bytes when indented, so 3000 of them come to some 240,000 bytes,
  // above the 196,608 required below.
  for (int i = 0; i < 3000; i++) graph["shaders"]["s" + std::to_string(i)] = {{"shaderType", 1}, {"x", i}};
  std::string path = folder.write("large.json", graph.dump(4));
  ASSERT_GT(fs::file_size(path), 3u * 65536) << "four reads at least";
  for (int nth = 1; nth <= 4; nth++) {
    SCOPED_TRACE(testing::Message() << "read " << nth << " fails");
    ConfigService::JsonFileState state;
    testing::internal::CaptureStdout();
    nlohmann::json data;
    {
      // The faults last until the end of this block, which leaves the read after the loop
      // undisturbed.
      InjectedFaults faults;
      faults.failRead(path, nth);
      data = ConfigService::readJsonFile(path, state);
      // Proves that the failing read was actually reached; otherwise the checks below would say
      // nothing about it.
      EXPECT_GE(faults.reads(), nth);
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(state, ConfigService::JsonFileState::Unreadable);
    EXPECT_TRUE(data.is_null());
    EXPECT_NE(out.find("Cannot read " + path + ": Input/output error."), std::string::npos) << out;
  }
  ConfigService::JsonFileState state;
  // The same file now reads in full, so the failures above came from the injected faults and not
  // from its content.
  EXPECT_EQ(ConfigService::readJsonFile(path, state), graph);
  EXPECT_EQ(state, ConfigService::JsonFileState::Read);
}

// Nesting 300,000 deep overflowed the stack in the JSON library's recursive copy; a number too
// large for a double raised an error no reader caught. Every reader now reports the file as one
// it could not load, and a configuration file is kept aside before the next save.
TEST(ConfigServiceLoad, HostileFilesAreReportedByEveryReaderAndConfigFilesKeptAside) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  // The brackets balance, so this is well-formed JSON and has to be refused for its depth alone.
  const std::string deep = std::string(300000, '[') + std::string(300000, ']');
  // The depth and the number each appear in two places, so that a check limited to one section or
  // to plain members would not pass. A double ends near 1.8e308, far below 1e999.
  const std::pair<std::string, std::string> files[] = {
      {"nested-graph.json", R"({"shaders": )" + deep + "}"},
      {"nested-osc.json", R"({"configType": "full", "osc": {"a": )" + deep + "}}"},
      {"huge-number.json", R"({"layout": {"resolution": 1e999}})"},
      {"huge-in-array.json", R"({"shaders": {"a": {"x": [-1e999]}}})"},
  };
  for (const auto &[name, text] : files) {
    std::string path = home.path() + "/" + name;
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the load.
    std::ofstream(path) << text;

    testing::internal::CaptureStdout();
    EXPECT_FALSE(config->loadConfigFile(path)) << name;
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Could not load JSON file for " + path + "."),
              std::string::npos) << name;
    bool keptAside = false;
    // The name kept aside starts with the original name and ".broken-"; what follows is left open,
    // so a prefix is enough.
    for (auto &entry : fs::directory_iterator(home.path()))
      keptAside |= entry.path().filename().string().rfind(name + ".broken-", 0) == 0;
    EXPECT_TRUE(keptAside) << name;

    testing::internal::CaptureStdout();
    EXPECT_TRUE(config->loadChainerFile(path).empty()) << name;
    // The answer is 0 and not null, which shows that the original is still at its path after a
    // copy was set aside.
    EXPECT_EQ(config->loadJsonFile(path), 0) << name;
    // This reader takes the text itself rather than a path, so its message cannot name a file.
    EXPECT_TRUE(config->loadStrandJson(text).empty()) << name;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Could not load chainer file for " + path + "."), std::string::npos) << name;
    EXPECT_NE(out.find("Could not parse strand JSON: "), std::string::npos) << name;
  }
}

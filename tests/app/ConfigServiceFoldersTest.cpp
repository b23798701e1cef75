/*
 * Checks the folder tree made at first start, the preset folder and file lookups built on it, and
 * how ConfigService reads and writes JSON. Tests that touch the app's own data folder hold a
 * TempHome, and the paths they expect lie under it; the tests of plain JSON reading use a
 * TempFolder instead. Results are read from the disk, from return values and, for saving and
 * loading a config, from the messages printed to stdout.
 */
#include "app/ConfigService.h"
#include "app/DataFolders.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {
// Collects the path of everything below root, files and folders alike, but not root itself. The
// set makes two snapshots comparable with == whatever order the iterator visits the entries in.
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
  // The path is only named here: the count below adds up to 78 folders and leaves no room for a
  // config.json on disk.
  EXPECT_EQ(ConfigService::getService()->configPath(), data + "/config.json");

  auto before = treeOf(home.path());
  // The last 2 are .local and .local/share, since the home folder itself is not counted. The 69 is
  // one less than the 70 entries of the preset folder list, because two of those share a folder.
  EXPECT_EQ(before.size(), 1u + 6u + 69u + 2u); // .local/share, the data folder, app folder + 5, 69 preset folders
  // A second start must find everything in place. Only paths are compared, so this shows that
  // nothing was added or removed, not that contents stayed the same.
  initializeDataFolders();
  EXPECT_EQ(treeOf(home.path()), before);
}

TEST(DataFolders, PresetFolderListAndNames) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  auto folders = config->shaderPresetFolders();
  ASSERT_EQ(folders.size(), 70u);
  // Two types share the Glitch folder, so the list keeps one entry per position while the disk
  // holds one folder fewer.
  EXPECT_EQ(folders[43], folders[62]);
  EXPECT_EQ(folders[43], config->appDataFolder("/shaders/Glitch"));
  // Numbers that match no shader still get a usable path, the same for both, instead of an error
  // or an index outside the list.
  for (int type : {160, -1})
    EXPECT_EQ(config->shaderPresetFolder(type), config->appDataFolder("/shaders/Unknown Shader"));
}

TEST(DataFolders, PresetFilesListsJsonFilesInNumericThenPathOrder) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  std::string folder = config->shaderPresetFolder(1);
  // A folder with a matching name: it is absent from the expected list below, so the listing has
  // to check for regular files and not just names.
  fs::create_directories(folder + "/b.json");
  for (const char *name : {"10.json", "9.json", "a.json", "notes.json.bak", "readme.txt"})
    std::ofstream(folder + "/" + name) << "{}";
  auto presets = config->shaderPresetFiles(1);
  std::vector<std::string> names;
  for (auto &[name, path] : presets) {
    names.push_back(name);
    EXPECT_EQ(path, folder + "/" + name);
  }
  // 9 comes before 10 because leading numbers are compared as numbers; as text, "10.json" would be
  // first. Names without a number follow in path order. "notes.json.bak" stays since ".json" may
  // stand anywhere in the name, while "readme.txt" is dropped.
  EXPECT_EQ(names, (std::vector<std::string>{"9.json", "10.json", "a.json", "notes.json.bak"}));
}

TEST(ConfigServiceJson, LoadJsonFileAnswers) {
  TempFolder folder;
  ConfigService *config = ConfigService::getService();
  EXPECT_TRUE(config->loadJsonFile(folder.path() + "/missing.json").is_null());
  // An empty file and a truncated one both give the number 0, not null, so a caller can tell them
  // from a missing file.
  EXPECT_EQ(config->loadJsonFile(folder.write("empty.json", "")), nlohmann::json(0));
  EXPECT_EQ(config->loadJsonFile(folder.write("bad.json", "{\"a\": ")), nlohmann::json(0));
  // Reading stops after the first complete value, so text behind it does not make the file
  // invalid.
  EXPECT_EQ(config->loadJsonFile(folder.write("trail.json", "{} trailing text")), nlohmann::json::object());
  EXPECT_EQ(config->loadJsonFile(folder.write("ok.json", "{\"a\": [1, 2]}"))["a"][1], 2);
}

TEST(ConfigServiceJson, AppDataBaseIsMadeAgainAfterRemoval) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  std::string base = config->appDataBase();
  // Removing the folder between two calls shows that appDataBase() makes sure of it on each call,
  // and does not merely hand back a path whose folder was made once.
  fs::remove_all(base);
  EXPECT_EQ(config->appDataBase(), base);
  EXPECT_TRUE(fs::is_directory(base));
}

TEST(ConfigServiceSave, SavesAtomicallyAndSkipsIdenticalContent) {
  TempHome home;
  ConfigService *config = ConfigService::getService();
  // Forgets what an earlier save left behind; otherwise the first save below could count as
  // identical and write nothing.
  config->lastSavedConfig = 0;
  testing::internal::CaptureStdout();
  config->saveConfig();
  // Nothing changes between the two calls, so the first writes the file and the second must take
  // the skip path.
  config->saveConfig();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Successfully saved config"), std::string::npos);
  EXPECT_NE(out.find("No need to save identical config"), std::string::npos);
  auto saved = config->loadJsonFile(config->configPath());
  EXPECT_EQ(saved["configType"], "full");
  for (auto &entry : fs::directory_iterator(config->appDataBase()))
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << "no temporary file is left behind";
}

TEST(ConfigServiceLoad, ReportsMissingEmptyAndMalformedFiles) {
  TempFolder folder;
  ConfigService *config = ConfigService::getService();
  struct Case { std::string path; std::string message; };
  // "[1]" is valid JSON but not an object, so it ends with the same message as a missing file. The
  // empty and the malformed file have messages of their own that name the path.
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
    // The flag has to be down again after every kind of failure, or the service would go on
    // looking busy with a load that has ended.
    EXPECT_FALSE(config->loading);
  }
}

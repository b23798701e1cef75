/*
 * Drives the strand service, a process-wide singleton, against real files in temporary folders.
 * The fixture empties the service's lists and marks it not ready before each test; the tests then
 * write strand files, register or scan them, and compare the service's list with the files on disk
 * and the saved configuration. Changes reach the configuration file only once setup() has run, so
 * tests that look for saved values call it first.
 */
#include "core/ConfigService.h"
#include "online/StrandService.h"
#include "ofUtils.h"
#include "support/GLTestContext.h"
#include "support/InjectedFaults.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
struct StrandServiceGLTest : GLTest {
  TempHome home;
  TempFolder data;
  StrandService *strands = StrandService::getService();
  std::string previousRoot = ofGetDataPathRoot();

  void SetUp() override {
    GLTest::SetUp();
    ofSetDataPathRoot(data.path() + "/");
    // The singleton keeps what an earlier test left in it, and tests reuse ids such as id-1, so
    // its lists are emptied by hand.
    strands->registeredStrands.clear();
    strands->templates.clear();
    strands->folderStrands.clear();
    strands->folderStrandNames.clear();
    strands->demoStrand = nullptr;
    strands->ready = false;
    fs::create_directories(ConfigService::getService()->strandsFolder());
  }
  void TearDown() override { ofSetDataPathRoot(previousRoot); }

  // Writes a minimal strand file and returns its path. The stream is a temporary that closes at
  // the end of its statement, so the file is complete on return. The strands folder already ends
  // in a slash, so paths made there contain a double one.
  std::string strandFile(const std::string &folder, const std::string &name, const std::string &type = "strand") {
    std::string path = folder + "/" + name;
    std::ofstream(path) << nlohmann::json{{"configType", type}}.dump();
    return path;
  }
  // Sorted so that comparisons do not depend on the order of the service's containers. The order
  // is by byte, which puts "My Workspace" before "a.b".
  std::vector<std::string> names(const std::vector<std::shared_ptr<AvailableStrand>> &list) {
    std::vector<std::string> result;
    for (auto &strand : list) result.push_back(strand->name);
    std::sort(result.begin(), result.end());
    return result;
  }
};
} // namespace

// Nine files go into the strands folder and four are listed. Only the last extension is cut, so
// a.b.json becomes a.b and notes.json.txt becomes notes.json. A configType of strand or full is
// accepted; the unknown type, the empty file, the broken JSON and the array are left out.
TEST_F(StrandServiceGLTest, FolderScansNameAndFilterFiles) {
  std::string templatesFolder = data.path() + "/misc/templates";
  fs::create_directories(templatesFolder);
  strandFile(templatesFolder, "Intro.json");
  std::string folder = ConfigService::getService()->strandsFolder();
  strandFile(folder, "Intro.json"); // same name as a template: dropped
  strandFile(folder, "notes.json.txt");
  strandFile(folder, "a.b.json");
  strandFile(folder, "vestrel_final.json");
  strandFile(folder, "My Workspace.json", "full");
  strandFile(folder, "other.json", "something");
  std::ofstream(folder + "/empty.json").close();
  std::ofstream(folder + "/broken.json") << "{";
  std::ofstream(folder + "/array.json") << "[1, 2]";

  testing::internal::CaptureStdout();
  strands->loadStrands();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Adding Strand Intro which already exists"), std::string::npos);
  EXPECT_NE(out.find("is empty."), std::string::npos);
  EXPECT_NE(out.find("Could not load JSON file for " + folder + "broken.json."), std::string::npos);
  EXPECT_EQ(names(strands->templateStrands()), std::vector<std::string>{"Intro"});
  EXPECT_EQ(names(strands->availableStrands()),
            (std::vector<std::string>{"My Workspace", "a.b", "notes.json", "vestrel_final"}));
  ASSERT_TRUE(strands->demoStrand);
  EXPECT_EQ(strands->demoStrand->name, "vestrel_final");
  EXPECT_FALSE(strands->availableStrandForId(strands->templateStrands()[0]->id));
}

TEST_F(StrandServiceGLTest, ChangesSaveOnlyAfterSetupAndSectionRoundTrips) {
  std::string path = strandFile(home.path(), "Chain.json");
  ConfigService *config = ConfigService::getService();
  strands->registerStrand(std::make_shared<AvailableStrand>("Chain", path, "", "id-1"));
  EXPECT_FALSE(fs::exists(config->configPath())) << "no save before setup";
  strands->setup();
  strands->registerStrand(std::make_shared<AvailableStrand>("Gone", home.path() + "/gone.json", "", "id-2"));
  nlohmann::json saved = config->loadJsonFile(config->configPath());
  // id-1 was registered before setup and is in the file all the same, because the section holds
  // the whole list and not just the latest change.
  EXPECT_EQ(saved["strands"]["id-1"]["path"], path);
  EXPECT_EQ(saved["strands"]["id-2"]["id"], "id-2");

  strands->registeredStrands.clear();
  testing::internal::CaptureStdout();
  strands->loadConfig(saved["strands"]);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Strand file " + home.path() + "/gone.json does not exist"),
            std::string::npos);
  ASSERT_EQ(strands->registeredStrands.size(), 1u);
  EXPECT_EQ(strands->registeredStrands.begin()->second->name, "Chain");
}

TEST_F(StrandServiceGLTest, RenameMovesTheFileAndRefusesNamesThatLeaveTheFolder) {
  std::string path = strandFile(home.path(), "Old.json");
  strands->registerStrand(std::make_shared<AvailableStrand>("Old", path, "", "id-1"));
  strands->renameStrand("id-1", "New");
  EXPECT_TRUE(fs::exists(home.path() + "/New.json"));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(strands->registeredStrands["id-1"]->name, "New");

  // The new name becomes a file name in the same folder, so one that climbs out, is absolute or is
  // empty is refused and the earlier name stays.
  for (const char *bad : {"../escape", "/tmp/x", ""}) {
    strands->renameStrand("id-1", bad);
    EXPECT_EQ(strands->registeredStrands["id-1"]->name, "New") << bad;
  }
  EXPECT_TRUE(fs::exists(home.path() + "/New.json"));

  testing::internal::CaptureStdout();
  strands->renameStrand("nope", "x");
  strands->removeStrand("nope");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Tried to rename Strand nope, but it doesn't exist"), std::string::npos);
  EXPECT_NE(out.find("Tried to remove Strand nope, but it doesn't exist"), std::string::npos);
}

// The preview's path is kept in three places: the strand in memory, the preview key in its file
// and the saved configuration. A rename has to change all three. The check of configType shows
// that the other key in the file survives the rewrite.
TEST_F(StrandServiceGLTest, RenameTakesAlongOnlyThePreviewBesideTheFile) {
  std::string folder = ConfigService::getService()->strandsFolder();
  std::string preview = strands->previewPath("Old");
  std::ofstream(preview) << "picture";
  std::string path = folder + "Old.json";
  std::ofstream(path) << nlohmann::json{{"configType", "strand"}, {"preview", preview}}.dump();
  strands->registerStrand(std::make_shared<AvailableStrand>("Old", path, preview, "id-1"));
  strands->setup();
  strands->renameStrand("id-1", "New");
  std::string moved = strands->previewPath("New");
  EXPECT_TRUE(fs::exists(moved));
  EXPECT_FALSE(fs::exists(preview));
  EXPECT_EQ(strands->registeredStrands["id-1"]->imagePath, moved);
  nlohmann::json file = nlohmann::json::parse(std::ifstream(folder + "New.json"));
  EXPECT_EQ(file["preview"], moved);
  EXPECT_EQ(file["configType"], "strand");
  ConfigService *config = ConfigService::getService();
  EXPECT_EQ(config->loadJsonFile(config->configPath())["strands"]["id-1"]["imagePath"], moved);

  // A picture the strand only points to, elsewhere, stays where and what it is.
  TempFolder elsewhere;
  std::string photo = elsewhere.write("photo.png", "photo");
  strands->registerStrand(std::make_shared<AvailableStrand>("Pointing", strandFile(folder, "Pointing.json"), photo, "id-2"));
  strands->renameStrand("id-2", "Renamed");
  EXPECT_EQ(strands->registeredStrands["id-2"]->imagePath, photo);
  EXPECT_EQ(elsewhere.read("photo.png"), "photo");
  EXPECT_FALSE(fs::exists(folder + "Renamed.png"));
}

// A rename reads the strand's file to name the moved preview in it, and writes it back: a read
// that fails leaves the file as it was, and is logged as such, not as an empty file.
TEST_F(StrandServiceGLTest, ARenameLeavesAStrandFileThatCannotBeReadAsItWas) {
  std::string folder = ConfigService::getService()->strandsFolder();
  strands->setup();
  // Both passes must leave the file unwritten, even the one where only the first read fails and a
  // later one would succeed.
  for (bool everyRead : {true, false}) {
    SCOPED_TRACE(everyRead ? "every read fails" : "the first read fails once");
    std::string preview = strands->previewPath("Old");
    std::ofstream(preview) << "picture";
    std::string text = nlohmann::json{{"configType", "strand"}, {"preview", preview}}.dump();
    std::ofstream(folder + "Old.json") << text;
    strands->registerStrand(std::make_shared<AvailableStrand>("Old", folder + "Old.json", preview, "id-1"));
    // The faults are set on the new path because the service moves the file first and reads it
    // there afterwards.
    std::string renamed = folder + "New.json";
    testing::internal::CaptureStdout();
    {
      // The braces limit the faults to the rename; still active, they could also fail the test's
      // own read of the file below.
      InjectedFaults faults;
      if (everyRead)
        faults.failEveryRead(renamed);
      else
        faults.failRead(renamed, 1);
      strands->renameStrand("id-1", "New");
      EXPECT_GE(faults.reads(), 1) << "the rename reads the file";
    }
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Cannot read " + renamed + ": Input/output error."), std::string::npos) << log;
    std::ifstream in(renamed);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    // The second pass renames Old to New again, and a rename refuses a name whose file exists, so
    // the moved files must go.
    fs::remove(renamed);
    fs::remove(strands->previewPath("New"));
    strands->registeredStrands.clear();
  }
}

TEST_F(StrandServiceGLTest, SameNamedStrandsBothSurviveTheSectionAndABadEntryDropsNoOther) {
  std::string first = strandFile(home.path(), "Loop.json");
  fs::create_directories(home.path() + "/other");
  std::string second = strandFile(home.path() + "/other", "Loop.json");
  strands->registerStrand(std::make_shared<AvailableStrand>("Loop", first, "", "id-a"));
  strands->registerStrand(std::make_shared<AvailableStrand>("Loop", second, "", "id-b"));
  nlohmann::json section = strands->config();
  ASSERT_EQ(section.size(), 2u);

  // An old section keyed by name, with one broken entry between good ones.
  nlohmann::json stored = {{"a", section["id-a"]}, {"b", {{"path", 3}}}, {"c", section["id-b"]}};
  // Objects in nlohmann::json are sorted by key, so the entries load as a, b, c, and finding the
  // strand of c shows that loading goes on after the bad one.
  strands->registeredStrands.clear();
  testing::internal::CaptureStderr();
  strands->loadConfig(stored);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error loading Strands config: "), std::string::npos);
  EXPECT_EQ(names(strands->availableStrands()), (std::vector<std::string>{"Loop", "Loop"}));
  // The ids come from inside the entries, not from the keys a and c.
  EXPECT_TRUE(strands->availableStrandForId("id-a") && strands->availableStrandForId("id-b"));
}

TEST_F(StrandServiceGLTest, RenameNeverOverwritesAnotherStrandFile) {
  std::string path = strandFile(home.path(), "Mine.json");
  std::string other = strandFile(home.path(), "Taken.json", "full");
  strands->registerStrand(std::make_shared<AvailableStrand>("Mine", path, "", "id-1"));
  // Taken is refused because its file exists, the others because of their form: the parent folder,
  // a leading dot, and either kind of slash.
  for (const char *bad : {"Taken", "..", ".hidden", "a/b", "a\\b"}) {
    strands->renameStrand("id-1", bad);
    EXPECT_EQ(strands->registeredStrands["id-1"]->name, "Mine") << bad;
  }
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(other))["configType"], "full") << "the other file is untouched";
  // Mine.json exists, but it is the strand's own file, so the clash check must not count it.
  strands->renameStrand("id-1", "Mine");
  EXPECT_EQ(strands->registeredStrands["id-1"]->path, path) << "the same name is no clash";
}

// Strands are compared by the file they point to, not by the text of the path. The first path has
// a double slash and the second a /./, yet both mean the Saved.json that loadStrands finds. The
// latest registration wins, so id-2 replaces id-1.
TEST_F(StrandServiceGLTest, AStrandIsListedOnceWhateverFoundIt) {
  std::string folder = ConfigService::getService()->strandsFolder();
  std::string saved = strandFile(folder, "Saved.json");
  strands->registerStrand(std::make_shared<AvailableStrand>("Saved", saved, "", "id-1"));
  strands->loadStrands();
  EXPECT_EQ(names(strands->availableStrands()), std::vector<std::string>{"Saved"});
  // Saving again over the same file replaces the earlier entry.
  strands->registerStrand(std::make_shared<AvailableStrand>("Saved", folder + "/./Saved.json", "", "id-2"));
  ASSERT_EQ(strands->availableStrands().size(), 1u);
  EXPECT_EQ(strands->availableStrands()[0]->id, "id-2");
}

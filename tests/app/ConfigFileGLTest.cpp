#include "app/MainApp.h"
#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "sources/VideoSourceService.h"
#include "ofUtils.h"
#include "support/AppRun.h"
#include "support/GraphGLTest.h"
#include "support/InjectedFaults.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
ConfigService *config() { return ConfigService::getService(); }

std::string readText(const std::string &path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Copies of one generator, each with its own id.
void addGenerators(nlohmann::json &file, int count) {
  for (int i = 0; i < count; i++) {
    std::string id = "g" + std::to_string(i);
    file["sources"][id] = {{"videoSourceType", 4}, {"shaderSourceType", 82}, {"id", id}, {"x", 0}, {"y", 0}};
  }
}
} // namespace

class ConfigFile : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    config()->closeWorkspace();
    config()->lastSavedConfig = 0;
  }
};

TEST_F(ConfigFile, GoldenLayoutAndIdenticalSaveLeavesTheFileAlone) {
  auto shader = ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
  config()->saveConfig();
  std::string text = readText(config()->configPath());
  // Sections sorted by key, indent 4, no newline after the closing brace.
  std::vector<std::string> keys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("    \"", 0) == 0) keys.push_back(line.substr(5, line.find('"', 5) - 5));
  EXPECT_EQ(keys, (std::vector<std::string>{"audio", "configType", "connections", "layout", "midi", "osc", "parameters",
                                            "shaders", "sources", "strands"}));
  EXPECT_NE(text.find("    \"configType\": \"full\""), std::string::npos);
  EXPECT_NE(text.find("        \"" + shader->shaderId + "\": {"), std::string::npos);
  EXPECT_EQ(text.back(), '}');

  auto modified = fs::last_write_time(config()->configPath());
  testing::internal::CaptureStdout();
  config()->saveConfig();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("No need to save identical config"), std::string::npos);
  EXPECT_EQ(fs::last_write_time(config()->configPath()), modified);
}

TEST_F(ConfigFile, AutosaveWritesOnlyAtItsFramesAndOnlyWhenChanged) {
  config()->saveConfig();
  fs::remove(config()->configPath());
  auto writtenAt = [&](uint64_t frames) {
    for (uint64_t i = 0; i < frames; i++) {
      ofAdvanceFrame(1.0 / 60);
      config()->autosaveConfig();
      if (fs::exists(config()->configPath())) return ofGetFrameNum();
    }
    return uint64_t(0);
  };
  uint64_t start = ofGetFrameNum();
  EXPECT_EQ(writtenAt(6000 - start % 3000), 0u) << "nothing changed: no write";
  LayoutStateService::getService()->flowEnabled = !LayoutStateService::getService()->flowEnabled;
  uint64_t frame = writtenAt(3000);
  EXPECT_NE(frame, 0u);
  EXPECT_EQ(frame % 3000, 0u);
  LayoutStateService::getService()->flowEnabled = !LayoutStateService::getService()->flowEnabled;
}

TEST_F(ConfigFile, ABadSectionIsReportedAndTheOthersStillLoad) {
  auto shader = ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
  config()->saveConfig();
  nlohmann::json data = config()->loadJsonFile(config()->configPath());
  data["layout"]["flowEnabled"] = "not a boolean";
  data["audio"]["smoothingMode"] = "fast";
  ShaderChainerService::getService()->clear();
  std::string path = config()->appDataBase() + "/bad-layout.json";
  std::ofstream(path) << data.dump();

  testing::internal::CaptureStderr();
  EXPECT_TRUE(config()->loadConfigFile(path));
  std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("Error loading Layout config: "), std::string::npos);
  EXPECT_NE(errors.find("Error loading Audio config: "), std::string::npos);
  EXPECT_TRUE(ShaderChainerService::getService()->shaders.count(shader->shaderId)) << "later sections still load";

  testing::internal::CaptureStderr();
  ConfigService::applySection(nlohmann::json{{"osc", nlohmann::json::object()}}, "osc", "Error loading OSC config: ",
                              [](const nlohmann::json &) { throw std::runtime_error("not a JSON error"); });
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error loading OSC config: not a JSON error"), std::string::npos);
  EXPECT_FALSE(config()->loading);
  ShaderChainerService::getService()->makeShader(ShaderTypeMirror);
  EXPECT_EQ(config()->loadJsonFile(config()->configPath())["shaders"].size(), 2u) << "saves work after a failed section";
}

TEST_F(ConfigFile, AFileWithoutGraphSectionsEmptiesTheGraph) {
  ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
  std::string path = config()->appDataBase() + "/no-graph.json";
  std::ofstream(path) << R"({"configType": "full", "shaders": null})";
  config()->loadConfigFile(path);
  EXPECT_TRUE(ShaderChainerService::getService()->shaders.empty());
}

namespace {
// Six effects chained by five connections, "s0" -> "s1" -> ... -> "s5".
nlohmann::json chainOfSix() {
  nlohmann::json shaders = nlohmann::json::object(), connections = nlohmann::json::object();
  for (int i = 0; i < 6; i++) {
    std::string id = "s" + std::to_string(i);
    shaders[id] = {{"shaderType", 1}, {"shaderId", id}, {"x", 100 * i}, {"y", 0},
                   {"param", {{"Hue", {{"value", 0.5}}}}}, {"osc", nlohmann::json::object()}};
    if (i > 0)
      connections["c" + std::to_string(i)] = {{"id", "c" + std::to_string(i)}, {"start", "s" + std::to_string(i - 1)},
                                              {"end", id}, {"type", 0}, {"inputSlot", 0}, {"outputSlot", 0}};
  }
  return {{"configType", "full"}, {"shaders", shaders}, {"connections", connections}};
}

// The copies of a file kept aside, with their text.
std::vector<std::string> keptCopies(const std::string &path) {
  std::vector<std::string> copies;
  std::string prefix = fs::path(path).filename().string() + ".broken-";
  for (auto &entry : fs::directory_iterator(fs::path(path).parent_path()))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(readText(entry.path().string()));
  return copies;
}

std::set<std::string> keysOf(const nlohmann::json &object) {
  std::set<std::string> keys;
  for (auto &[key, value] : object.items()) keys.insert(key);
  return keys;
}
} // namespace

// One bad value used to lose its whole section, and the next save wrote the loss over the file.
TEST_F(ConfigFile, ABadShaderAndABadConnectionAreSkippedTheRestLoadsAndTheFileIsKeptAside) {
  using Damage = std::function<void(nlohmann::json &)>;
  const std::pair<const char *, Damage> damages[] = {
      {"no shader type", [](nlohmann::json &c) { c["shaders"]["s0"].erase("shaderType"); }},
      {"a string for a number", [](nlohmann::json &c) { c["shaders"]["s0"]["param"]["Hue"]["value"] = "high"; }},
      {"a colour without g", [](nlohmann::json &c) { c["shaders"]["s0"]["param"]["Hue"] = {{"r", 1}, {"b", 1}, {"a", 1}}; }},
      {"a shader type out of range", [](nlohmann::json &c) { c["shaders"]["s0"]["shaderType"] = 1e30; }},
  };
  for (const auto &[what, damage] : damages) {
    nlohmann::json data = chainOfSix();
    damage(data);
    data["connections"]["c3"]["inputSlot"] = "zero";
    std::string text = data.dump(4);
    ShaderChainerService::getService()->clear();
    for (auto &entry : fs::directory_iterator(config()->appDataBase())) fs::remove(entry.path());
    std::ofstream(config()->configPath()) << text;

    testing::internal::CaptureStdout();
    EXPECT_TRUE(config()->loadConfigFile(config()->configPath())) << what;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Skipping shader s0: "), std::string::npos) << what << out;
    EXPECT_NE(out.find("Skipping connection c3: "), std::string::npos) << what;
    EXPECT_EQ(keysOf(config()->buildConfig()["shaders"]), (std::set<std::string>{"s1", "s2", "s3", "s4", "s5"})) << what;
    EXPECT_EQ(config()->buildConfig()["connections"].size(), 3u) << what << ": c2, c4 and c5";
    EXPECT_EQ(keptCopies(config()->configPath()), std::vector<std::string>{text}) << what;

    config()->saveConfig();
    EXPECT_EQ(config()->loadJsonFile(config()->configPath())["shaders"].size(), 5u) << what;
  }
}

TEST_F(ConfigFile, TextAfterTheValueLoadsTheValueAndKeepsTheFileAside) {
  std::string text = chainOfSix().dump() + " }";
  std::ofstream(config()->configPath()) << text;
  EXPECT_TRUE(config()->loadConfigFile(config()->configPath()));
  EXPECT_EQ(ShaderChainerService::getService()->shaders.size(), 6u);
  EXPECT_EQ(keptCopies(config()->configPath()), std::vector<std::string>{text});

  // A file applied whole keeps no copy.
  std::string clean = config()->appDataBase() + "/clean.json";
  std::ofstream(clean) << chainOfSix().dump();
  EXPECT_TRUE(config()->loadConfigFile(clean));
  EXPECT_TRUE(keptCopies(clean).empty());
}

// A quit requested while a large file loads used to wait for every node to be made, and the save
// at quit then rewrote the file. The load now ends between entries, and the partly loaded graph
// is never saved over the file, which stays as it was.
TEST_F(ConfigFile, AQuitDuringTheLoadEndsItBetweenEntriesAndLeavesTheFileWhole) {
  nlohmann::json file = chainOfSix();
  addGenerators(file, 20);
  std::string text = file.dump(2);
  std::ofstream(config()->configPath()) << text;
  // The quit comes while the sources load.
  int asked = 0, askedAtQuit = 0;
  config()->stopRequested = [&] {
    bool quit = VideoSourceService::getService()->videoSources().size() >= 3;
    ++asked;
    if (quit && !askedAtQuit) askedAtQuit = asked;
    return quit;
  };
  EXPECT_FALSE(config()->loadConfigFile(config()->configPath()));
  config()->stopRequested = nullptr;
  EXPECT_EQ(asked, askedAtQuit) << "not asked again once the load ended";
  EXPECT_EQ(VideoSourceService::getService()->videoSources().size(), 3u) << "the load ends at the next entry";
  EXPECT_TRUE(ShaderChainerService::getService()->shaders.empty()) << "the sections after it are not loaded";

  config()->saveConfig();
  EXPECT_EQ(readText(config()->configPath()), text);
  // A load that completes makes saving possible again.
  EXPECT_TRUE(config()->loadConfigFile(config()->configPath()));
  EXPECT_EQ(VideoSourceService::getService()->videoSources().size(), 20u);
  config()->saveConfig();
  EXPECT_EQ(config()->loadJsonFile(config()->configPath())["sources"].size(), 20u);
}

// Each generator of a loaded file used to make its three output-sized frames during the load.
TEST_F(ConfigFile, GeneratorsOfALoadedFileGetTheirFramesAtTheirFirstRender) {
  nlohmann::json file = {{"configType", "full"}};
  addGenerators(file, 3);
  std::ofstream(config()->configPath()) << file.dump(2);
  ASSERT_TRUE(config()->loadConfigFile(config()->configPath()));
  auto sources = VideoSourceService::getService()->videoSources();
  ASSERT_EQ(sources.size(), 3u);
  for (auto &source : sources) EXPECT_FALSE(source->fbo->isAllocated()) << source->id();
  VideoSourceService::getService()->updateVideoSources();
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  for (auto &source : sources) {
    ASSERT_TRUE(source->fbo->isAllocated()) << source->id();
    EXPECT_EQ(source->fbo->getWidth(), size.x);
    EXPECT_EQ(source->fbo->getHeight(), size.y);
  }
}

// The first frame after a large workspace loads renders every generator, each making its frames;
// a quit asked for meanwhile used to wait for all of them. The frame now ends at the next source.
TEST_F(ConfigFile, AQuitDuringTheFirstRenderEndsItAtTheNextSource) {
  nlohmann::json file = {{"configType", "full"}};
  addGenerators(file, 12);
  std::ofstream(config()->configPath()) << file.dump(2);
  ASSERT_TRUE(config()->loadConfigFile(config()->configPath()));
  auto *sources = VideoSourceService::getService();
  auto rendered = [&] {
    auto all = sources->videoSources();
    return std::count_if(all.begin(), all.end(), [](auto &source) { return source->fbo->isAllocated(); });
  };
  sources->stopRequested = [&] { return rendered() >= 3; };
  sources->updateVideoSources();
  sources->stopRequested = nullptr;
  EXPECT_EQ(rendered(), 3);
  // Without a quit the next frame renders them all.
  sources->updateVideoSources();
  EXPECT_EQ(rendered(), 12);
}

// The same for the graph's render: its first frame makes the frames of every effect, then walks
// the chains rendering them, and a quit used to wait for all of them. Either step now ends at the
// next node, and the next frame renders them all.
TEST_F(ConfigFile, AQuitDuringTheGraphsFirstRenderEndsItAtTheNextEffect) {
  nlohmann::json file = {{"configType", "full"}};
  addGenerators(file, 1);
  for (int i = 0; i < 12; i++) {
    std::string id = "s" + std::to_string(i), from = i ? "s" + std::to_string(i - 1) : "g0";
    file["shaders"][id] = {{"shaderType", 1}, {"shaderId", id}, {"x", 100 * i}, {"y", 0}, {"param", nlohmann::json::object()}, {"osc", nlohmann::json::object()}};
    file["connections"]["c" + std::to_string(i)] = {{"id", "c" + std::to_string(i)}, {"start", from}, {"end", id},
                                                    {"type", i ? 0 : 1}, {"inputSlot", 0}, {"outputSlot", 0}};
  }
  std::ofstream(config()->configPath()) << file.dump(2);
  ASSERT_TRUE(config()->loadConfigFile(config()->configPath()));
  auto *graph = ShaderChainerService::getService();
  ASSERT_EQ(graph->shaders.size(), 12u);
  auto count = [&](auto &&counted) {
    return std::count_if(graph->shaders.begin(), graph->shaders.end(), [&](auto &entry) { return counted(*entry.second); });
  };
  auto allocated = [&] { return count([](Shader &shader) { return shader.canvas->isAllocated(); }); };
  auto reached = [&] { return count([](Shader &shader) { return shader.reachedThisPass(); }); };
  VideoSourceService::getService()->updateVideoSources();

  struct Case {
    const char *what;
    std::function<long()> rendered;
  };
  for (const Case &step : {Case{"making the frames", allocated}, Case{"walking the chain", reached}}) {
    graph->stopRequested = [&] { return step.rendered() >= 3; };
    graph->update();
    graph->stopRequested = nullptr;
    EXPECT_EQ(step.rendered(), 3) << step.what;
    // Without a quit the next frame renders them all.
    graph->update();
    EXPECT_EQ(step.rendered(), 12) << step.what;
  }
}

namespace {
// A graph as the user saved it: a generator into an effect into another.
std::string savedGraphText() {
  nlohmann::json config = {
      {"configType", "full"},
      {"sources", {{"gen", {{"videoSourceType", 4}, {"shaderSourceType", 82}, {"id", "gen"}, {"x", 0}, {"y", 0}}}}},
      {"shaders",
       {{"hsb", {{"shaderType", 1}, {"shaderId", "hsb"}, {"x", 300}, {"y", 0}, {"param", nlohmann::json::object()},
                 {"osc", nlohmann::json::object()}}},
        {"mirror", {{"shaderType", 5}, {"shaderId", "mirror"}, {"x", 600}, {"y", 0},
                    {"param", nlohmann::json::object()}, {"osc", nlohmann::json::object()}}}}},
      {"connections",
       {{"in", {{"id", "in"}, {"start", "gen"}, {"end", "hsb"}, {"type", 1}, {"inputSlot", 0}, {"outputSlot", 0}}},
        {"on", {{"id", "on"}, {"start", "hsb"}, {"end", "mirror"}, {"type", 0}, {"inputSlot", 0}, {"outputSlot", 0}}}}}};
  return config.dump(4);
}

// The files of the app's folder that hold the text.
std::vector<std::string> filesHolding(const std::string &folder, const std::string &text) {
  std::vector<std::string> files;
  for (const auto &entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && readText(entry.path().string()) == text) files.push_back(entry.path().filename());
  return files;
}
} // namespace

// The app starts over a "config.json" whose reads fail (a flaky drive, a network or FUSE home, a
// sector read that fails once), runs and quits, which saves. Such a file is never taken for an
// empty one: the log names it and the error, and its bytes outlive the run in the app's folder.
class UnreadableConfig : public GLTest {
protected:
  // Runs the app for a few frames with the faults set, and returns what it logged.
  std::string runApp(const std::function<void(InjectedFaults &)> &inject) {
    std::string path = config()->configPath();
    std::ofstream(path) << saved;
    InjectedFaults faults;
    inject(faults);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto window = GLTestContext::window();
    ofSetFrameRate(0);
    ofRunApp(window, std::make_shared<FrameLimitedApp>(std::make_shared<MainApp>(window), 3));
    EXPECT_EQ(ofRunMainLoop(), 0);
    std::string log = testing::internal::GetCapturedStderr();
    log = testing::internal::GetCapturedStdout() + log;
    EXPECT_GE(faults.reads(), 1) << "the start reads the file";
    return log;
  }
  std::string folder = config()->appDataBase();
  std::string saved = savedGraphText();
};

TEST_F(UnreadableConfig, EveryReadFailing) {
  std::string log = runApp([&](InjectedFaults &faults) { faults.failEveryRead(config()->configPath()); });
  EXPECT_NE(log.find("Cannot read " + config()->configPath() + ": Input/output error"), std::string::npos) << log;
  EXPECT_EQ(log.find("is empty"), std::string::npos) << log;
  EXPECT_NE(log.find("Successfully saved config"), std::string::npos) << "the quit saves";
  std::vector<std::string> holding = filesHolding(folder, saved);
  ASSERT_EQ(holding.size(), 1u) << log;
  EXPECT_EQ(holding[0].rfind("config.json.unreadable-", 0), 0u) << holding[0];
  EXPECT_NE(log.find("It is kept as " + folder + "/" + holding[0]), std::string::npos) << log;
}

TEST_F(UnreadableConfig, TheFirstReadFailingOnce) {
  std::string log = runApp([&](InjectedFaults &faults) { faults.failRead(config()->configPath(), 1); });
  EXPECT_NE(log.find("Cannot read " + config()->configPath() + ": Input/output error"), std::string::npos) << log;
  EXPECT_NE(log.find("Successfully saved config"), std::string::npos) << "the quit saves";
  EXPECT_EQ(filesHolding(folder, saved).size(), 1u) << log;
}

// Where no second name can be given (a file system without hard links), nothing is saved over
// the file: the next start that reads it has the graph back.
TEST_F(UnreadableConfig, EveryReadFailingWhereTheFileCannotBeKeptAside) {
  std::string log = runApp([&](InjectedFaults &faults) {
    faults.failEveryRead(config()->configPath());
    faults.failLinks();
  });
  EXPECT_NE(log.find("Cannot read " + config()->configPath() + ": Input/output error"), std::string::npos) << log;
  EXPECT_NE(log.find("Not saving over " + config()->configPath() +
                     ", which could not be read and cannot be kept aside (Operation not permitted)."), std::string::npos)
      << log;
  EXPECT_EQ(readText(config()->configPath()), saved) << "the file is as the user saved it";

  config()->loadDefaultConfig();
  EXPECT_TRUE(ShaderChainerService::getService()->shaders.count("mirror")) << "a start that reads it loads it";
  EXPECT_TRUE(VideoSourceService::getService()->videoSourceMap.count("gen"));
}

// A "config.json" that parses but is no JSON object (the saved graph wrapped in an array, say,
// or null) loads nothing; the quit's save used to replace it with the empty graph and keep no
// copy. Its bytes are now copied beside it first, and the log names the file and why.
class UnusableConfig : public UnreadableConfig {
protected:
  void expectCopiedBeforeTheSave(const std::string &text) {
    saved = text;
    std::string log = runApp([&](InjectedFaults &faults) { faults.countReads(config()->configPath()); });
    EXPECT_NE(log.find(config()->configPath() + " is not a JSON object."), std::string::npos) << log;
    EXPECT_NE(log.find("Successfully saved config"), std::string::npos) << "the quit saves";
    std::vector<std::string> holding = filesHolding(folder, saved);
    ASSERT_EQ(holding.size(), 1u) << log;
    EXPECT_EQ(holding[0].rfind("config.json.broken-", 0), 0u) << holding[0];
    EXPECT_NE(log.find("Kept a copy of the file as it was as " + folder + "/" + holding[0]), std::string::npos) << log;
    EXPECT_TRUE(config()->loadConfigFile(config()->configPath())) << "what was saved loads";
  }
};

TEST_F(UnusableConfig, TheSavedGraphInAnArray) { expectCopiedBeforeTheSave("[" + savedGraphText() + "]"); }

TEST_F(UnusableConfig, Null) { expectCopiedBeforeTheSave("null"); }

#include "app/ConfigService.h"
#include "app/LayoutStateService.h"
#include "graph/ShaderChainerService.h"
#include "ofUtils.h"
#include "support/GraphGLTest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
ConfigService *config() { return ConfigService::getService(); }

std::string readText(const std::string &path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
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
  EXPECT_EQ(keys, (std::vector<std::string>{"configType", "connections", "layout", "midi", "osc", "parameters",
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
  ShaderChainerService::getService()->clear();
  std::string path = config()->appDataBase() + "/bad-layout.json";
  std::ofstream(path) << data.dump();

  testing::internal::CaptureStderr();
  EXPECT_TRUE(config()->loadConfigFile(path));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error loading Layout config: "), std::string::npos);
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

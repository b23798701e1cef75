/*
 * Writes strands and shader presets through ConfigService and loads strands back into the live
 * graph, within one process. Expectations look at both ends: the JSON on disk, and the shaders,
 * links, sources and favourites held by the shared services. Those services outlive a single call,
 * so a test compares counts with earlier ones, or resets what it set before saving, to tell loaded
 * state from leftovers.
 */
#include "core/ConfigService.h"
#include "graph/ShaderChainerService.h"
#include "online/StrandService.h"
#include "params/ParameterService.h"
#include "shaders/effects/HSBSettings.h"
#include "sources/VideoSourceService.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
ConfigService *config() { return ConfigService::getService(); }


// Gives null for a shader of another kind. The callers dereference the result unchecked, so they
// pass HSB shaders only.
std::shared_ptr<HSBSettings> hsb(const std::shared_ptr<Shader> &shader) {
  return std::dynamic_pointer_cast<HSBSettings>(shader->settings);
}

// A file that cannot be opened gives an empty string, not an error.
std::string readText(const std::string &path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The top-level keys of a JSON text in the order they appear in the file.
std::vector<std::string> topLevelKeys(const std::string &text) {
  // Relies on an indent of four spaces: deeper keys start with eight, so their fifth character is
  // not a quote. In a line holding "shaders" the name starts at 5 and the closing quote is at 12,
  // which gives 7 characters.
  std::vector<std::string> keys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("    \"", 0) == 0) keys.push_back(line.substr(5, line.find('"', 5) - 5));
  return keys;
}
} // namespace

class StrandFiles : public GraphGLTest {
protected:
  TempFolder folder;
};

TEST_F(StrandFiles, SavedStrandHoldsOnlyItsOwnNodesAndIsRegisteredOnceWritten) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeMirror);
  auto other = graph()->makeShader(ShaderTypeHSB);
  link(source, a);
  link(a, b);
  // Asked from the chain's last node, the strand still takes in a and the source upstream. The
  // unlinked shader stays out.
  Strand strand = graph()->strandForConnectable(b);
  strand.name = "My Strand";
  std::string path = folder.path() + "/My Strand.json";
  size_t registered = StrandService::getService()->registeredStrands.size();

  ASSERT_TRUE(config()->saveStrand(strand, path, folder.path() + "/My Strand.png"));
  std::string text = readText(path);
  // Checked on the raw text, since parsing into nlohmann::json sorts the keys and would hide the
  // order in the file.
  EXPECT_EQ(topLevelKeys(text),
            (std::vector<std::string>{"configType", "connections", "parameters", "preview", "shaders", "sources"}));
  nlohmann::json saved = nlohmann::json::parse(text);
  EXPECT_EQ(saved["configType"], "strand");
  EXPECT_EQ(saved["shaders"].size(), 2u);
  EXPECT_TRUE(saved["shaders"].contains(a->shaderId));
  EXPECT_FALSE(saved["shaders"].contains(other->shaderId));
  EXPECT_EQ(saved["sources"].size(), 1u);
  EXPECT_EQ(saved["connections"].size(), 2u);
  EXPECT_EQ(StrandService::getService()->registeredStrands.size(), registered + 1);

  // The target path is writable, so the name alone must cause the refusal. The next case turns
  // this round: a good name with a parent folder that does not exist.
  strand.name = "../escape";
  EXPECT_FALSE(config()->saveStrand(strand, folder.path() + "/escape.json", ""));
  EXPECT_FALSE(fs::exists(folder.path() + "/escape.json"));
  strand.name = "Unwritable";
  EXPECT_FALSE(config()->saveStrand(strand, folder.path() + "/no/such/folder.json", ""));
  EXPECT_EQ(StrandService::getService()->registeredStrands.size(), registered + 1) << "only written strands are listed";
}

TEST_F(StrandFiles, PresetsAreWrittenUnderTheTypeFolderAndUnsafeNamesRefused) {
  auto shader = graph()->makeShader(ShaderTypeHSB);
  // Also needed by the last check: a path through ".." resolves only if the type folder exists, so
  // without it that check would pass whatever was written.
  fs::create_directories(config()->shaderPresetFolder(ShaderTypeHSB));
  EXPECT_TRUE(config()->saveShaderPreset(shader, "Warm"));
  EXPECT_TRUE(fs::exists(config()->shaderPresetFolder(ShaderTypeHSB) + "/Warm.json"));
  for (const char *name : {"../x", "", ".hidden", "a/b"}) {
    EXPECT_FALSE(config()->saveShaderPreset(shader, name)) << name;
  }
  EXPECT_FALSE(fs::exists(config()->shaderPresetFolder(ShaderTypeHSB) + "/../x.json"));
}

TEST_F(StrandFiles, LoadingTheSameStrandTwiceGivesTwoIndependentChains) {
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  link(a, b);
  hsb(a)->hue->setValue(0.5f);
  // The binding and b's favourite are set only while the strand is saved and undone before
  // loading, so what the copies show comes from the file.
  hsb(a)->hue->midiDescriptor = "0:Keys:176:1:7:$";
  ParameterService::getService()->addFavorite(hsb(b)->brightness);
  ParameterService::getService()->favoriteShaderTypes = {ShaderTypeMirror};
  Strand strand = graph()->strandForConnectable(a);
  strand.name = "Chain";
  std::string path = folder.path() + "/Chain.json";
  ASSERT_TRUE(config()->saveStrand(strand, path, ""));
  nlohmann::json file = config()->loadJsonFile(path);
  // Put into the file by hand, with types that differ from the current favourite, so a load that
  // took them over would show in the set.
  file["parameters"]["favoriteShaders"] = {ShaderTypeHSB, ShaderTypeBlur};
  std::ofstream(path) << file.dump();
  ParameterService::getService()->removeFavorite(hsb(b)->brightness);
  hsb(a)->hue->midiDescriptor.clear();

  auto first = config()->loadChainerFile(path);
  auto second = config()->loadChainerFile(path);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  std::set<std::string> ids(first.begin(), first.end());
  ids.insert(second.begin(), second.end());
  ids.insert(a->shaderId);
  ids.insert(b->shaderId);
  EXPECT_EQ(ids.size(), 6u) << "every loaded node has its own id";
  // Two original shaders and two from each load make 6. The links are one original and one for
  // each load, 3 in all.
  EXPECT_EQ(graph()->shaders.size(), 6u);
  EXPECT_EQ(graph()->connections.size(), 3u);

  auto source = addPatternSource();
  // The node without inputs is the chain's head, the copy of a. It is linked to the source only
  // after its value has been checked, because linking gives it an input.
  for (auto &id : second) {
    auto shader = graph()->shaderForId(id);
    if (shader->inputs.empty()) EXPECT_FLOAT_EQ(hsb(shader)->hue->value, 0.5f) << "values come with the strand";
    EXPECT_EQ(hsb(shader)->hue->midiDescriptor, "") << "a strand brings no MIDI bindings";
    EXPECT_NE(hsb(shader)->hue->paramId, hsb(a)->hue->paramId);
    if (shader->inputs.empty()) link(source, shader);
  }
  renderFrame();
  for (auto &id : second) {
    auto shader = graph()->shaderForId(id);
    // Only the chain's last node is read, as its picture depends on the whole chain having
    // rendered.
    if (!shader->outputs.empty()) continue;
    EXPECT_NE(readPixel(*shader->frame(), 2, 2), Clear) << "the second chain renders";
  }
  EXPECT_EQ(ParameterService::getService()->favoriteShaderTypes, std::set<int>{ShaderTypeMirror})
      << "a strand never replaces the favourite effects";
  int ownFavourites = 0;
  // Each flag adds 0 or 1, so a sum of 1 means that just one copy is a favourite, while b itself
  // stays unmarked.
  for (auto &id : second) ownFavourites += hsb(graph()->shaderForId(id))->brightness->favorited;
  EXPECT_EQ(ownFavourites, 1);
  EXPECT_FALSE(hsb(b)->brightness->favorited);
}

TEST_F(StrandFiles, SharedStrandJsonAcceptsArraysTakesFreshIdsAndReadsNoOutsideFile) {
  std::string inside = config()->videosFolder() + "pic.png";
  // Lists stand here where saved files have objects keyed by id. The second shader has no id and
  // is skipped. The "sneaky" path begins with the videos folder and leaves it through "..", so
  // comparing prefixes would not be enough to refuse it.
  nlohmann::json shared = {
      {"shaders",
       {{{"shaderId", "s1"}, {"shaderType", ShaderTypeHSB}},
        {{"shaderType", ShaderTypeHSB}},
        {{"shaderId", "s2"}, {"shaderType", ShaderTypeMirror}}}},
      {"sources",
       {{{"id", "outside"}, {"videoSourceType", 2}, {"path", "/etc/passwd"}},
        {{"id", "sneaky"}, {"videoSourceType", 2}, {"path", config()->videosFolder() + "../../../x.png"}},
        {{"id", "inside"}, {"videoSourceType", 2}, {"path", inside}}}},
      {"connections",
       {{{"id", "c1"}, {"start", "s1"}, {"end", "s2"}, {"type", 0}, {"inputSlot", 0}, {"outputSlot", 0}},
        {{"id", "c2"}, {"start", "outside"}, {"end", "s1"}, {"type", 1}, {"inputSlot", 0}, {"outputSlot", 0}}}}};
  testing::internal::CaptureStdout();
  auto ids = config()->loadStrandJson(shared.dump());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("its file /etc/passwd is outside the app's folder"), std::string::npos) << out;
  ASSERT_EQ(ids.size(), 3u) << "two shaders and the source inside the app's folder";
  for (const char *original : {"s1", "s2", "inside", "outside", "sneaky"})
    EXPECT_EQ(std::count(ids.begin(), ids.end(), original), 0) << "a shared node always gets a fresh id";
  // Only c1 is left, since c2 starts at the refused source "outside".
  ASSERT_EQ(graph()->connections.size(), 1u);
  auto connection = graph()->connections.begin()->second;
  EXPECT_EQ(std::count(ids.begin(), ids.end(), connection->start->id()), 1);
  // Mirror is the type of s2, so this shows that the link still ends at the right node under its
  // new id.
  EXPECT_EQ(std::static_pointer_cast<Shader>(connection->end)->type(), ShaderTypeMirror) << "links follow the new ids";

  testing::internal::CaptureStdout();
  EXPECT_TRUE(config()->loadStrandJson("{not json").empty());
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Could not parse strand JSON: "), std::string::npos);
  // The same counts as after the first load: the unreadable text added nothing.
  EXPECT_EQ(graph()->shaders.size(), 2u);
  EXPECT_EQ(VideoSourceService::getService()->videoSourceMap.size(), 1u);

  // Captures stderr this time, because a file that cannot be opened is reported there and a parse
  // error on stdout.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(config()->loadChainerFile(folder.path() + "/missing.json").empty());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error opening file: "), std::string::npos);
}

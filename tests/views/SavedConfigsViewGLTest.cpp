#include "core/ConfigService.h"
#include "graph/ShaderChainerService.h"
#include "graph/ShaderSettings.h"
#include "params/ParameterService.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/InjectedFaults.h"
#include "widgets/ConfirmationDialog.h"
#include "views/SavedConfigsView.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

// "Saved Configs" drawn for one shader at a time, driven with the pointer and the keyboard.
class SavedConfigsViewGL : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    SavedConfigsView::selectedIndex = 0;
    SavedConfigsView::nameText.clear();
    SavedConfigsView::errorText.clear();
  }
  void TearDown() override {
    GraphGLTest::TearDown();
  }

  GuiDriver::Draw drawFor(const std::shared_ptr<Shader> &shader) {
    return [shader] { SavedConfigsView::draw(shader); };
  }
  void click(const std::string &label, const GuiDriver::Draw &draw) { gui.click(gui.locate(gui.idOf(label), draw), draw); }
  void save(const std::string &name, const GuiDriver::Draw &draw) {
    SavedConfigsView::nameText.clear();
    click("Name", draw);
    gui.type(name, draw);
    click("Save", draw);
  }
  // Opens "Select Config" and picks the entry at this place of the list.
  void pick(int index, const GuiDriver::Draw &draw) {
    click("Select Config", draw);
    gui.choose(index, draw);
  }
  std::string presetFolder(const std::shared_ptr<Shader> &shader) {
    return ConfigService::getService()->shaderPresetFolder(shader->type());
  }

  GuiDriver gui{ImVec2(420, 240)};
};

TEST_F(SavedConfigsViewGL, APresetSavedFromTheSectionSetsAnotherNodesValuesAndKeepsItsIdentity) {
  ShaderChainerService *graph = ShaderChainerService::getService();
  auto first = graph->makeShader(ShaderTypeHSB);
  auto second = graph->makeShader(ShaderTypeHSB);
  ASSERT_TRUE(first && second);
  auto draw = drawFor(first);
  std::filesystem::remove_all(presetFolder(first));

  ImVec2 at;
  EXPECT_FALSE(gui.tryLocate(gui.idOf("Save"), draw, at)) << "closed by default";
  click("Saved Configs", draw);

  // The first preset of a type makes its folder.
  std::shared_ptr<Parameter> hue = first->settings->parameters.front();
  hue->value = 0.25f;
  save("Dawn", draw);
  EXPECT_TRUE(std::filesystem::exists(presetFolder(first) + "/Dawn.json"));
  hue->value = 0.75f;
  save("Dusk", draw);
  ASSERT_TRUE(std::filesystem::exists(presetFolder(first) + "/Dusk.json"));
  EXPECT_TRUE(SavedConfigsView::errorText.empty());

  // Picking the entry already shown ("Dawn", index 0) does nothing; another one applies its values.
  hue->value = 0.5f;
  pick(0, draw);
  EXPECT_FLOAT_EQ(hue->value, 0.5f);
  pick(1, draw);
  EXPECT_FLOAT_EQ(hue->value, 0.75f);

  // The other node takes the values but keeps its own parameter ids, so the registry, its
  // oscillators and MIDI mappings still find its parameters and not the first node's.
  auto otherDraw = drawFor(second);
  std::shared_ptr<Parameter> otherHue = second->settings->parameters.front();
  const std::string otherId = otherHue->paramId;
  ASSERT_NE(otherId, hue->paramId);
  gui.frames(2, otherDraw);
  pick(0, otherDraw);
  EXPECT_FLOAT_EQ(otherHue->value, 0.25f);
  EXPECT_FLOAT_EQ(hue->value, 0.75f);
  EXPECT_EQ(otherHue->paramId, otherId);
  EXPECT_EQ(ParameterService::getService()->parameterForId(otherId), otherHue);
  EXPECT_EQ(ParameterService::getService()->parameterForId(hue->paramId), hue);
}

TEST_F(SavedConfigsViewGL, ANameThatIsNoPlainFileNameIsRefusedAndAnExistingOneAskedFirst) {
  auto shader = ShaderChainerService::getService()->makeShader(ShaderTypeBlur);
  auto draw = drawFor(shader);
  gui.frames(2, draw);
  click("Saved Configs", draw);
  save("../escape", draw);
  EXPECT_FALSE(SavedConfigsView::errorText.empty());
  EXPECT_FALSE(std::filesystem::exists(presetFolder(shader) + "/../escape.json"));

  save("Soft", draw);
  EXPECT_TRUE(SavedConfigsView::errorText.empty());
  ASSERT_TRUE(std::filesystem::exists(presetFolder(shader) + "/Soft.json"));
  EXPECT_FALSE(ConfirmationDialog::isOpen());
  save("Soft", draw);
  EXPECT_TRUE(ConfirmationDialog::isOpen()) << "a preset of that name exists";
}

// A preset whose reads fail (every read, or one after the first of a file larger than one read)
// ended the app: the read's error escaped the JSON reader. The log names the file, and the node
// keeps its values.
TEST_F(SavedConfigsViewGL, APresetWhoseReadsFailIsReportedAndLeavesTheValuesAlone) {
  auto shader = ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
  ASSERT_TRUE(shader);
  auto draw = drawFor(shader);
  std::filesystem::remove_all(presetFolder(shader));
  gui.frames(2, draw);
  click("Saved Configs", draw);
  std::shared_ptr<Parameter> hue = shader->settings->parameters.front();
  hue->value = 0.25f;
  save("Calm", draw);
  hue->value = 0.75f;
  save("Loud", draw);
  auto presets = ConfigService::getService()->shaderPresetFiles(shader->type());
  ASSERT_EQ(presets.size(), 2u);
  const std::string loud = presets[1].second;
  std::ofstream(loud, std::ios::app) << std::string(200000, ' ');

  for (bool everyRead : {true, false}) {
    SCOPED_TRACE(everyRead ? "every read fails" : "the second read fails once");
    pick(0, draw);
    hue->value = 0.5f;
    testing::internal::CaptureStdout();
    {
      InjectedFaults faults;
      if (everyRead)
        faults.failEveryRead(loud);
      else
        faults.failRead(loud, 2);
      pick(1, draw);
      EXPECT_GE(faults.reads(), everyRead ? 1 : 2);
    }
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Cannot read " + loud + ": Input/output error."), std::string::npos) << log;
    EXPECT_FLOAT_EQ(hue->value, 0.5f);
  }
  pick(0, draw);
  pick(1, draw);
  EXPECT_FLOAT_EQ(hue->value, 0.75f) << "a pick that reads the preset applies it";
}

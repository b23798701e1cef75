/*
 * Makes one shader for each row of the factory table, then three kinds of video source, and checks
 * that the parameters in their settings can be found by id in ParameterService. The shaders are
 * only made, while the sources are also added to VideoSourceService, because the last loop finds
 * them again there by id.
 */
#include "graph/ShaderChainerService.h"
#include "graph/ShaderFactory.h"
#include "params/ParameterService.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// The comparison is between shared pointers, so an equal copy registered under the same id would
// fail too. A null settings object ends this helper alone: the ASSERT returns from here, the test
// is marked failed and the caller's loop goes on with the next node.
void expectRegistered(const std::shared_ptr<Settings> &settings, const std::string &node) {
  ASSERT_TRUE(settings) << node;
  for (auto &parameter : settings->parameters)
    if (parameter)
      EXPECT_EQ(ParameterService::getService()->parameterForId(parameter->paramId), parameter)
          << node << ": " << parameter->name;
}
} // namespace

class PanelRows : public GraphGLTest {
protected:
  TempFolder folder;
};

TEST_F(PanelRows, EveryParameterOfEveryNodeKindIsRegistered) {
  for (auto &[type, make] : shaderFactoryRows()) {
    auto shader = ShaderChainerService::getService()->makeShader(static_cast<ShaderType>(type));
    ASSERT_TRUE(shader) << type;
    // Optional shaders carry settings of their own, so they are checked apart from the parent's;
    // empty entries are skipped.
    for (auto &effect : shader->optionalShaders)
      if (effect) expectRegistered(effect->settings, shaderTypeName(static_cast<ShaderType>(type)));
    expectRegistered(shader->settings, shaderTypeName(static_cast<ShaderType>(type)));
  }

  std::string picture = folder.path() + "/picture.png";
  writePicture(picture, 8, 4, [](int, int) { return ofColor(0, 255, 0); });
  VideoSourceService *sources = VideoSourceService::getService();
  const std::pair<std::string, std::shared_ptr<VideoSource>> kinds[] = {
      {"picture", sources->makeImageVideoSource("picture", picture, "picture", 0, 0, 0)},
      {"typewriter", sources->makeTypewriterVideoSource("Typed", "typed", 0, 0, 0)},
      {"scrolling text", sources->makeScrollingTextVideoSource("Ticker", "ticker", 0, 0, 0)},
  };
  for (auto &[kind, source] : kinds) {
    ASSERT_TRUE(source) << kind;
    sources->addVideoSource(source, source->id(), 0);
  }
  // The rows that once showed learn and follow buttons for Parameters nobody had registered.
  const std::pair<std::string, std::string> named[] = {
      {"picture", "Scale"}, {"typed", "Speed"}, {"typed", "Hold"}, {"ticker", "Speed"}, {"ticker", "Delay"}};
  for (auto &[id, name] : named) {
    auto parameter = sources->videoSourceForId(id)->settingsRef()->findParameter(name);
    ASSERT_TRUE(parameter) << id << ": " << name;
    EXPECT_EQ(ParameterService::getService()->parameterForId(parameter->paramId), parameter) << id << ": " << name;
  }
}

/*
 * Starts the application from a saved config in which a generator source feeds a Blur node, and
 * checks that Blur's picture changes over time. The config is on disk before the app is made, so
 * the graph comes from the normal load at startup. A wrapper app passes the loop's calls on,
 * copies Blur's canvas twice and ends the loop; the test then compares the copies and looks at the
 * sources left in the service.
 */
#include "app/MainApp.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "sources/ShaderSource.h"
#include "sources/VideoSourceService.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {
// Runs the application and reads the Blur node's picture back twice, a second apart.
class TwoReadbacksApp : public ofBaseApp {
public:
  explicit TwoReadbacksApp(std::shared_ptr<MainApp> app) : app(std::move(app)) {}
  void setup() override { app->setup(); }
  void update() override {
    app->update();
    updates++;
    auto now = std::chrono::steady_clock::now();
    auto blur = ShaderChainerService::getService()->shaderForId("blur");
    // Taken at update 10 only. If Blur does not exist by then, the first picture stays unallocated
    // and the second is never taken.
    if (updates == 10 && blur) {
      blur->canvas->readToPixels(first);
      firstAt = now;
    }
    // An allocated first picture doubles as the sign that firstAt is set. The wait goes by the
    // clock, not by frames, because the frame rate is uncapped and frames may pass too quickly for
    // the picture to move.
    if (first.isAllocated() && now - firstAt >= std::chrono::seconds(1)) {
      blur->canvas->readToPixels(second);
      ofExit();
    }
    // Ends a run in which the pictures never come; the isAllocated() checks in the test then
    // report it.
    if (updates > 2000) ofExit();
  }
  void draw() override { app->draw(); }
  void exit() override { app->exit(); }

  std::shared_ptr<MainApp> app;
  int updates = 0;
  ofPixels first, second;
  std::chrono::steady_clock::time_point firstAt;
};
} // namespace

class GeneratorSourceApp : public GLTest {};

TEST_F(GeneratorSourceApp, ASavedGeneratorSourceFeedsBlurAMovingPicture) {
  TempHome home;
  std::string dataFolder = home.path() + "/.local/share/com.marrowfen.vestrel";
  std::filesystem::create_directories(dataFolder);
  // The link refers to its ends by id, "lava" and "blur". The source "nothing" differs from "lava"
  // in its shaderSourceType, 76 instead of 82, and has no saved shader settings.
  nlohmann::json config = {
      {"configType", "full"},
      {"sources",
       {{"lava",
         {{"videoSourceType", 4}, {"shaderSourceType", 82}, {"id", "lava"}, {"x", 0}, {"y", 0},
          {"shader", {{"param", {{"shaderValue", {{"value", 0.8}}}}}, {"osc", nlohmann::json::object()}}}}},
        {"nothing", {{"videoSourceType", 4}, {"shaderSourceType", 76}, {"id", "nothing"}, {"x", 0}, {"y", 0}}}}},
      {"shaders",
       {{"blur", {{"shaderType", 2}, {"shaderId", "blur"}, {"x", 300}, {"y", 0},
                  {"param", nlohmann::json::object()}, {"osc", nlohmann::json::object()}}}}},
      {"connections",
       {{"link", {{"id", "link"}, {"start", "lava"}, {"end", "blur"}, {"type", 1}, {"inputSlot", 0},
                  {"outputSlot", 0}}}}}};
  std::ofstream(dataFolder + "/config.json") << config.dump(4);

  auto window = GLTestContext::window();
  auto runner = std::make_shared<TwoReadbacksApp>(std::make_shared<MainApp>(window));
  ofSetFrameRate(0);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);

  auto source = std::dynamic_pointer_cast<ShaderSource>(VideoSourceService::getService()->videoSourceForId("lava"));
  ASSERT_TRUE(source && source->shader);
  // The saved 0.8 belongs to the first entry of "param" and must arrive in the first parameter,
  // which shows that settings are restored along with the source.
  EXPECT_FLOAT_EQ(source->shader->settings->parameters[0]->value, 0.8f);
  // The source of code 76 names no generator: refused at load, and the app runs on.
  EXPECT_FALSE(VideoSourceService::getService()->videoSourceForId("nothing"));

  ASSERT_TRUE(runner->first.isAllocated());
  ASSERT_TRUE(runner->second.isAllocated());
  // Whole buffers are compared, so one differing byte is enough; a still picture would give two
  // equal copies.
  EXPECT_NE(std::vector<uint8_t>(runner->first.getData(), runner->first.getData() + runner->first.size()),
            std::vector<uint8_t>(runner->second.getData(), runner->second.getData() + runner->second.size()));
}

#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "support/AppRun.h"
#include "support/CodecMovie.h"
#include "support/GLTestContext.h"
#include "support/PatternSource.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

class MovieRestart : public GLTest {};

// A saved movie source feeding HSB: the app comes up with it, saves it on the way out, and
// started again from what it saved, it renders the movie through the effect.
TEST_F(MovieRestart, TheMovieKeepsRenderingThroughHsbAfterARestart) {
  TempFolder home;
  std::string movie = home.path() + "/clip.mp4";
  ASSERT_TRUE(writeCodecMovie(movie, "libx264", 160, 90, 30, 1, 30));
  std::string dataFolder = writeMovieIntoEffectConfig(home.path(), movie, 1, "hsb", 300);

  int status = runAppProcessOnce(home.path());
  ASSERT_TRUE(WIFEXITED(status));
  nlohmann::json saved = nlohmann::json::parse(std::ifstream(dataFolder + "/config.json"));
  ASSERT_TRUE(saved["sources"].contains("movie"));
  EXPECT_EQ(saved["sources"]["movie"]["path"], movie);
  EXPECT_EQ(saved["sources"]["movie"]["mute"], true);

  // Started again (here, in this process) from the file the first run saved.
  const char *previousHome = std::getenv("HOME");
  std::string restoreHome = previousHome ? previousHome : "";
  setenv("HOME", home.path().c_str(), 1);
  auto window = GLTestContext::window();
  auto centre = [] {
    auto hsb = ShaderChainerService::getService()->shaderForId("hsb");
    if (!hsb || !hsb->frame() || !hsb->frame()->isAllocated()) return Rgba{};
    return readPixel(*hsb->frame(), int(hsb->frame()->getWidth() / 2), int(hsb->frame()->getHeight() / 2));
  };
  // Runs until the movie's picture came through HSB (bounded in time by the runner).
  auto runner = std::make_shared<FrameLimitedApp>(std::make_shared<MainApp>(window), 300, [&] {
    Rgba pixel = centre();
    return pixel[0] + pixel[1] + pixel[2] > 60;
  });
  ofSetFrameRate(60);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  setenv("HOME", restoreHome.c_str(), 1);

  ASSERT_TRUE(ShaderChainerService::getService()->shaderForId("hsb"));
  Rgba pixel = centre();
  EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 60) << "the frame read back is not black";
}

/*
 * Seeks a 20-frame movie to its middle and draws it into an fbo, to follow one picture from the
 * decoded pixels through the texture to what is rendered.
 */
#include "ofVideoPlayer.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"
#include "support/TestMovie.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

class ofVideoPlayerGLTest : public GLTest {};

TEST_F(ofVideoPlayerGLTest, DrawsTheFrameOnShowThroughItsTexture) {
  TempFolder folder;
  std::string path = folder.path() + "/clip.mov";
  ASSERT_TRUE(writeTestMovie(path, 32, 24, 20, 30));
  ofVideoPlayer player;
  ASSERT_TRUE(player.load(path));
  player.setPosition(0.5f);
  ASSERT_TRUE(waitUntil([&] {
    player.update();
    return player.isFrameNew();
  }));
  ASSERT_TRUE(player.getTexture().isAllocated());
  EXPECT_EQ(player.getTexture().getWidth(), 32);
  EXPECT_EQ(player.getTexture().getHeight(), 24);

  ofFbo fbo;
  fbo.allocate(64, 48);
  fbo.begin();
  ofClear(0, 0, 0, 255);
  ofSetColor(255);
  player.draw(0, 0, 64, 48);
  fbo.end();
  ofPixels pixels;
  fbo.readToPixels(pixels);
  // Half of 20 frames is frame 10, and its grey has to survive the draw.
  EXPECT_EQ(testMovieFrameOfLevel(pixels.at(32, 24, 0)), 10);
  // Drawn at twice its size, so fbo pixel (32, 24) falls on movie pixel (16, 12).
  EXPECT_EQ(pixels.at(32, 24, 0), player.getPixels().at(16, 12, 0));
}

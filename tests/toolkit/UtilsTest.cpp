/*
 * Checks ranges, repeatability and exact results of the helpers for noise, random numbers, frame
 * counting, data paths, timestamps and range mapping. Some of these keep state between calls: the
 * random seed, the frame count and the data root. The tests therefore seed before drawing, compare
 * against a count read first, or put the old root back at the end.
 */
#include "ofUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

TEST(Noise, StaysInUnitRangeAndIsSmooth) {
  // The sweep runs from -50 to 50 in steps of 0.005, so negative input is covered; 0.02 per step
  // allows a slope of at most 4 per unit.
  float previous = ofNoise(-50.0f);
  float low = 1, high = 0;
  for (int i = 1; i <= 20000; ++i) {
    float x = -50.0f + i * 0.005f;
    float n = ofNoise(x);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    ASSERT_LT(std::fabs(n - previous), 0.02f) << "jump at x=" << x;
    low = std::min(low, n);
    high = std::max(high, n);
    previous = n;
    float n2 = ofNoise(x, x * 0.37f);
    ASSERT_GE(n2, 0.0f);
    ASSERT_LE(n2, 1.0f);
  }
  // Not a constant: the noise really wanders across its range.
  EXPECT_LT(low, 0.3f);
  EXPECT_GT(high, 0.7f);
  EXPECT_EQ(ofNoise(3.25f), ofNoise(3.25f));
}

TEST(Random, StaysWithinBoundsAndFollowsSeed) {
  ofSeedRandom(7);
  float first = ofRandom(1.0f);
  for (int i = 0; i < 10000; ++i) {
    float v = ofRandom(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LT(v, 3.0f);
  }
  EXPECT_EQ(ofRandom(4.0f, 4.0f), 4.0f);
  // Reseeding must restart the sequence, however many numbers were drawn in between.
  ofSeedRandom(7);
  EXPECT_EQ(ofRandom(1.0f), first);
}

TEST(FrameClock, AdvancesFrameNumberAndLastFrameTime) {
  uint64_t before = ofGetFrameNum();
  ofAdvanceFrame(0.016);
  ofAdvanceFrame(0.020);
  EXPECT_EQ(ofGetFrameNum(), before + 2);
  EXPECT_DOUBLE_EQ(ofGetLastFrameTime(), 0.020);
  EXPECT_GE(ofGetElapsedTimef(), 0.0f);
}

TEST(DataPath, ResolvesRelativePathsAgainstRootBesideExecutable) {
  std::string previousRoot = ofGetDataPathRoot();
  ofSetDataPathRoot("../Resources/data/");
  std::string exeDir = ofGetExecutableDir();
  // The root's ".." must be resolved away: for /a/bin the parent is /a, and the path starts with
  // /a/Resources/data.
  std::string parent = exeDir.substr(0, exeDir.find_last_of('/'));
  EXPECT_EQ(ofToDataPath("shaders/a.frag"), parent + "/Resources/data/shaders/a.frag");
  EXPECT_EQ(ofToDataPath("/tmp/elsewhere/x.png"), "/tmp/elsewhere/x.png");
  ofSetDataPathRoot("/opt/data");
  EXPECT_EQ(ofToDataPath("x.png", true), "/opt/data/x.png");
  ofSetDataPathRoot(previousRoot);
}

TEST(Timestamp, DefaultFormatEndsWithMilliseconds) {
  EXPECT_TRUE(std::regex_match(ofGetTimestampString(), std::regex(R"(\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d-\d{3})")))
      << ofGetTimestampString();
  EXPECT_TRUE(std::regex_match(ofGetTimestampString("%m-%d"), std::regex(R"(\d\d-\d\d)")));
}

TEST(Map, ScalesAndClamps) {
  EXPECT_FLOAT_EQ(ofMap(0.5f, 0, 1, -450, 450), 0.0f);
  EXPECT_FLOAT_EQ(ofMap(2.0f, 0, 1, 0, 10), 20.0f);
  EXPECT_FLOAT_EQ(ofMap(2.0f, 0, 1, 0, 10, true), 10.0f);
  // On a falling output range 2 maps to 10 - 20 = -10, which the clamp must raise to 0.
  EXPECT_FLOAT_EQ(ofMap(2.0f, 0, 1, 10, 0, true), 0.0f);
}

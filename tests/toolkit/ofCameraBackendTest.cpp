/*
 * Checks which mode ofNearestCameraMode picks from a fixed list: size is matched first, then rate,
 * then pixel layout.
 */
#include "ofCameraBackend.h"

#include <gtest/gtest.h>

TEST(ofCameraBackend, NearestModeBySizeThenRateThenLayout) {
  std::vector<ofCameraMode> modes = {
      {OF_CAMERA_YUYV, 640, 480, 30},   {OF_CAMERA_YUYV, 1280, 720, 10}, {OF_CAMERA_MJPEG, 1280, 720, 30},
      {OF_CAMERA_MJPEG, 1920, 1080, 30}, {OF_CAMERA_YUYV, 320, 240, 30}, {OF_CAMERA_MJPEG, 320, 240, 30},
  };
  struct Case {
    int width, height;
    float fps;
    ofCameraMode expected;
  };
  // YUYV and MJPEG both offer 1280x720, so there the rate picks: 30 gives MJPEG, 10 gives YUYV. At
  // 320x240 both run at 30 and only the layout is left to decide.
  for (const auto &c : std::vector<Case>{
           {1280, 720, 30, {OF_CAMERA_MJPEG, 1280, 720, 30}},  // the rate decides between layouts
           {1280, 720, 10, {OF_CAMERA_YUYV, 1280, 720, 10}},
           {3840, 2160, 30, {OF_CAMERA_MJPEG, 1920, 1080, 30}},  // nothing that large: the largest
           {426, 240, 30, {OF_CAMERA_YUYV, 320, 240, 30}},       // a tie goes to YUYV
           {600, 400, 30, {OF_CAMERA_YUYV, 640, 480, 30}},
       }) {
    ofCameraMode mode = ofNearestCameraMode(modes, c.width, c.height, c.fps);
    EXPECT_EQ(mode.pixelFormat, c.expected.pixelFormat) << c.width << "x" << c.height;
    EXPECT_EQ(mode.width, c.expected.width);
    EXPECT_EQ(mode.height, c.expected.height);
  }
  // An empty list yields a mode of width 0, which tells the caller that nothing matched.
  EXPECT_EQ(ofNearestCameraMode({}, 640, 480, 30).width, 0);
}

/*
 * Runs a scrolling text source frame by frame on a 160 by 90 output and checks where the text
 * stands, when a course ends and when the next begins. addScrolling builds a new source and sets
 * time and frame count back to zero; runTo then steps the clock and renders, so the frame numbers
 * in a test count from the latest addScrolling. The checks read the source's own scrollOffset,
 * waiting flag and textOrigin, and one test also looks for the text in the rendered pixels.
 */
#include "core/LayoutStateService.h"
#include "ofFbo.h"
#include "sources/DisplayText.h"
#include "sources/ScrollingTextSource.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>

// Frames every 1/64 s from an injected clock; "Speed" 128 moves the text 2 pixels a frame.
class ScrollingGL : public GraphGLTest {
protected:
  static constexpr int W = 160, H = 90;
  double now = 0;
  int frameNumber = 0;

  void SetUp() override {
    GraphGLTest::SetUp();
    LayoutStateService::getService()->resolutionSize = ImVec2(W, H);
  }

  std::shared_ptr<ScrollingTextSource> addScrolling(const std::string &text, float speed, float delay, bool vertical,
                                                    bool reverse) {
    // Clearing the service first lets a test call this in a loop: the source of the previous pass
    // is gone, and runTo starts again from frame 1.
    VideoSourceService::getService()->clear();
    now = 0;
    frameNumber = 0;
    auto source = std::static_pointer_cast<ScrollingTextSource>(
        VideoSourceService::getService()->makeScrollingTextVideoSource("Scrolling Text", "scrolling",
                                                                       {{"text", text}, {"fontSize", 30}}, 0, 0));
    source->speed->setValue(speed);
    source->delay->setValue(delay);
    source->vertical->setBoolValue(vertical);
    source->reverse->setBoolValue(reverse);
    // The lambda reads now at each call, so runTo moves the source's time just by changing the
    // fixture's field.
    source->clock = [this] { return now; };
    VideoSourceService::getService()->addVideoSource(source, "scrolling", 0);
    return source;
  }
  // k is an absolute frame number, not a count of frames to add: runTo(33) after runTo(11) renders
  // 22 frames, and a k already reached renders none.
  void runTo(int k) {
    while (frameNumber < k) {
      now = ++frameNumber / 64.0;
      renderFrame();
    }
  }
};

TEST_F(ScrollingGL, TheFourModesPlaceTheTextAlongTheirCourse) {
  struct Mode {
    const char *name;
    bool vertical, reverse;
    // The origin after 64 pixels of travel, from the frame size and the text's box.
    std::function<std::pair<float, float>(float w, float h)> expected;
  };
  const std::vector<Mode> modes = {
      {"left to right", false, false, [](float w, float) { return std::pair{64 - w, 0.4f * H}; }},
      {"right to left", false, true, [](float w, float) { return std::pair{W + w - 64, 0.4f * H}; }},
      {"top to bottom", true, false, [](float, float h) { return std::pair{0.1f * W, 64 - h}; }},
      {"bottom to top", true, true, [](float, float h) { return std::pair{0.1f * W, H + h - 64}; }},
  };
  for (const Mode &mode : modes) {
    SCOPED_TRACE(mode.name);
    auto source = addScrolling("Go", 128, 1, mode.vertical, mode.reverse);
    // The first frame starts the course again (the text is new), so 32 frames travel 64 pixels.
    runTo(33);
    EXPECT_FLOAT_EQ(source->scrollOffset, 64);
    ofRectangle box = source->font.getStringBoundingBox("Go", 0, 0);
    ASSERT_GT(box.width, 10);
    auto [x, y] = source->textOrigin(W, H);
    auto [ex, ey] = mode.expected(box.width, box.height);
    EXPECT_FLOAT_EQ(x, ex);
    EXPECT_FLOAT_EQ(y, ey);
  }
}

TEST_F(ScrollingGL, TheTextIsDrawnAtItsOriginAndACourseEndsWaitsAndStartsAgain) {
  auto source = addScrolling("Go", 128, 0.25f, false, false);
  ofRectangle box = source->font.getStringBoundingBox("Go", 0, 0);
  runTo(49);  // 96 pixels along
  ofPixels pixels;
  source->fbo->readToPixels(pixels);
  // Starting at W means a frame with no ink leaves 160, which fails the check below.
  int left = W;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++)
      if (pixels.at(x, y, 3) > 0) left = std::min(left, x);
  EXPECT_NEAR(left, 96 - box.width + box.x, 1) << "the ink starts where the origin puts it";

  // The course is the frame width plus the text's: it ends on the frame that reaches it.
  float course = W + box.width;
  // The extra 1 is the first frame, which stays at offset 0. With a text 39.5 wide the course is
  // 199.5, the ceiling of 99.75 is 100, and frame 101 reaches offset 200.
  int last = 1 + int(std::ceil(course / 2));
  runTo(last - 1);
  EXPECT_FALSE(source->waiting);
  runTo(last);
  EXPECT_TRUE(source->waiting);
  float stopped = source->scrollOffset;
  runTo(last + 15);
  EXPECT_TRUE(source->waiting);
  EXPECT_EQ(source->scrollOffset, stopped) << "the text stays where the course ended";
  runTo(last + 16);
  EXPECT_FALSE(source->waiting) << "after Delay, 16 frames";
  EXPECT_EQ(source->scrollOffset, 0);
}

TEST_F(ScrollingGL, SpeedsAtOrBelowZeroStillScrollAndEditingStartsANewCourse) {
  for (float speed : {0.0f, -50.0f}) {
    SCOPED_TRACE(speed);
    auto source = addScrolling("Go", speed, 1, false, false);
    // 64 frames of travel after the first are exactly one second, so the offset equals the speed
    // in pixels a second.
    runTo(65);
    EXPECT_NEAR(source->scrollOffset, 10, 0.01) << "the slowest speed, 10 pixels a second";
  }
  auto source = addScrolling("Go", 128, 1, true, false);
  runTo(11);
  EXPECT_GT(source->scrollOffset, 0);
  source->displayText->text = "New";
  runTo(12);
  EXPECT_EQ(source->scrollOffset, 0);
}

TEST_F(ScrollingGL, AnEmptyTextRunsACourseOfExactlyTheFrame) {
  // lastText starts empty, so an empty text runs its first course from setup on.
  auto source = addScrolling("", 128, 0, true, false);
  // Here frame 1 already travels: frame 44 stands at 88 and frame 45 reaches 90, with no extra
  // frame to add.
  runTo(H / 2 - 1);
  EXPECT_FALSE(source->waiting);
  runTo(H / 2);
  EXPECT_TRUE(source->waiting) << "the course is the frame height";
  runTo(H / 2 + 1);
  EXPECT_FALSE(source->waiting) << "Delay 0 starts the next course on the next frame";
}

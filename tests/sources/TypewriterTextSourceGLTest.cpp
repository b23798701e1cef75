/*
 * Steps the typewriter source through frames at chosen times and checks which characters are
 * shown, when it holds and when it starts over. The source reads its time from the fixture's "now"
 * through a replaced clock, so a test sets the time, renders a frame and reads revealedText,
 * revealCount or holding. The first rendered frame starts the typing, and the expected frame
 * numbers count from there.
 */
#include "core/LayoutStateService.h"
#include "ofFbo.h"
#include "sources/DisplayText.h"
#include "sources/TypewriterTextSource.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>

// Frames come every 1/64 s from an injected clock, so the intervals are exact in binary.
class TypewriterGL : public GraphGLTest {
protected:
  double now = 0;
  int frameNumber = 0;

  std::shared_ptr<TypewriterTextSource> addTypewriter(const std::string &text, float speed, float hold) {
    auto source = std::static_pointer_cast<TypewriterTextSource>(
        VideoSourceService::getService()->makeTypewriterVideoSource("Typewriter", "typewriter",
                                                                    {{"text", text}, {"fontSize", 12}}, 0, 0));
    source->speed->setValue(speed);
    source->hold->setValue(hold);
    // Replaced before the first frame, so no interval is measured against real time. The lambda
    // refers to the fixture, which has to outlive the use of the source.
    source->clock = [this] { return now; };
    VideoSourceService::getService()->addVideoSource(source, "typewriter", 0);
    return source;
  }
  static int coverage(const std::shared_ptr<TypewriterTextSource> &source) {
    ofPixels pixels;
    source->fbo->readToPixels(pixels);
    int covered = 0;
    // Starts at byte 3 and steps by 4 to visit just the alpha of RGBA pixels.
    for (size_t i = 3; i < pixels.size(); i += 4) covered += pixels.getData()[i] > 0;
    return covered;
  }
  // Runs frames up to and including frame k (at time k / 64).
  void runTo(int k) {
    // Time moves forwards only: a k already reached runs nothing, so a test that starts over must
    // reset frameNumber first.
    while (frameNumber < k) {
      now = ++frameNumber / 64.0;
      renderFrame();
    }
  }
};

TEST_F(TypewriterGL, RevealTimingAndHold) {
  // Speed 8: a character every 8 frames, counted from the restart on the first frame; the
  // whole text stays one interval, then "Hold" 0.5 s (32 frames), then the typing restarts.
  auto source = addTypewriter("ab", 8, 0.5f);
  // From the restart on frame 1, "a" comes at 1 + 8 = 9, "ab" at 17, the hold at 25 and the next
  // restart at 25 + 32 = 57. The table checks both sides of each change.
  struct Step {
    int frame;
    const char *shown;
    bool holding;
  };
  for (const Step &step : std::vector<Step>{{1, "", false},
                                            {8, "", false},
                                            {9, "a", false},
                                            {16, "a", false},
                                            {17, "ab", false},
                                            {24, "ab", false},
                                            {25, "ab", true},
                                            {56, "ab", true},
                                            {57, "", false},
                                            {64, "", false},
                                            {65, "a", false}}) {
    runTo(step.frame);
    EXPECT_EQ(source->revealedText, step.shown) << "frame " << step.frame;
    EXPECT_EQ(source->holding, step.holding) << "frame " << step.frame;
  }
}

TEST_F(TypewriterGL, RateIsBoundByTheFrameRate) {
  // At 60 frames a second, "Speed" 25 adds one character every third frame.
  auto source = addTypewriter("abcdefgh", 25, 1);
  std::vector<uint64_t> counts;
  for (int k = 1; k <= 10; k++) {
    now = k / 60.0;
    renderFrame();
    counts.push_back(source->revealCount);
  }
  // A character is due after 40 ms. Two frames take 33 ms and three take 50 ms, so it comes on
  // frames 4, 7 and 10. The extra 10 ms is not carried over; otherwise the second would come on
  // frame 6.
  EXPECT_EQ(counts, (std::vector<uint64_t>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3}));
}

TEST_F(TypewriterGL, Utf8TextIsRevealedByWholeCharacters) {
  // Seven characters in ten bytes. Stepping by bytes would show a broken character halfway through
  // the two-byte or the three-byte one.
  auto source = addTypewriter("h\xC3\xA9llo \xE2\x9C\x93", 64, 5);  // "héllo ✓"
  std::vector<std::string> shown;
  for (int k = 1; k <= 20; k++) {
    runTo(k);
    // Keeps a text just when it differs from the last one, so the long hold at the end adds one
    // entry.
    if (shown.empty() || shown.back() != source->revealedText) shown.push_back(source->revealedText);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", "h", "h\xC3\xA9", "h\xC3\xA9l", "h\xC3\xA9ll", "h\xC3\xA9llo",
                                              "h\xC3\xA9llo ", "h\xC3\xA9llo \xE2\x9C\x93"}));
  EXPECT_TRUE(source->holding);
  EXPECT_GT(coverage(source), 0);
}

TEST_F(TypewriterGL, SpeedsAtOrBelowZeroStillType) {
  for (float speed : {0.0f, -5.0f}) {
    SCOPED_TRACE(speed);
    // The next round uses the same id and starts the clock again, so the earlier source has to go.
    VideoSourceService::getService()->clear();
    frameNumber = 0;
    auto source = addTypewriter("abc", speed, 1);
    runTo(3);
    EXPECT_EQ(source->revealCount, 0u) << "not one character per frame";
    // Frame 65 is one second after the start on frame 1.
    runTo(1 + 64);
    EXPECT_EQ(source->revealedText, "a") << "the slowest rate, one a second";
  }
}

TEST_F(TypewriterGL, EditingRestartsAndAnEmptyTextCyclesTransparent) {
  auto source = addTypewriter("abc", 64, 0);
  runTo(3);
  EXPECT_EQ(source->revealedText, "ab");
  source->displayText->text = "xyz";
  runTo(4);
  EXPECT_EQ(source->revealedText, "") << "the edited text starts again from nothing";
  runTo(5);
  EXPECT_EQ(source->revealedText, "x");

  source->displayText->text = "";
  // Frame 6 restarts with the empty text, frame 7 ends its one interval and begins the hold, and
  // frame 8 leaves it.
  runTo(6);
  runTo(7);
  EXPECT_TRUE(source->holding) << "one interval after the restart";
  runTo(8);
  EXPECT_FALSE(source->holding) << "Hold 0 restarts on the next frame";
  EXPECT_EQ(coverage(source), 0);
}

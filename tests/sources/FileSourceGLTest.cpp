#include "graph/Shader.h"
#include "params/VideoSourceSettings.h"
#include "sources/FileSource.h"
#include "sources/VideoSourceService.h"
#include "support/DrivenClock.h"
#include "support/GraphGLTest.h"
#include "support/TempFolder.h"
#include "support/TestMovie.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The test movie's frame on show, read from its grey level; -1 for a black frame.
int shownFrame(FileSource &source) {
  Rgba pixel = readPixel(*source.fbo, 2, 2);
  return pixel[0] < 8 ? -1 : testMovieFrameOfLevel(pixel[0]);
}

// Runs the source's frame step as the app does at 60 frames a second, on the driven clock, and
// records each new picture, and when asked the movie seconds at which it was seen. Each step
// waits until the picture due has been decoded, however slowly a loaded machine decodes.
std::vector<int> play(FileSource &source, DrivenClock &clock, double seconds, std::vector<double> *times = nullptr) {
  constexpr double step = 1.0 / 60;
  std::vector<int> shown;
  for (int i = 1; i * step <= seconds + 1e-9; i++) {
    clock.advance(step);
    bool caughtUp = waitUntil(
        [&] {
          source.saveFrame();
          int frame = shownFrame(source);
          if (source.player.isFrameNew() && frame >= 0) {
            shown.push_back(frame);
            if (times) times->push_back(i * step);
          }
          return source.player.isCaughtUp();
        },
        60);
    if (!caughtUp) {
      ADD_FAILURE() << "the movie's pictures stopped coming";
      break;
    }
  }
  return shown;
}

// How often the shown frame number goes down by more than `jump` (a loop back or a turn).
int drops(const std::vector<int> &frames, int jump) {
  int count = 0;
  for (size_t i = 1; i < frames.size(); i++) count += frames[i] < frames[i - 1] - jump;
  return count;
}

// The same, allowing for the frames a 30 fps movie plays backward between two samples.
int jumpsBack(const std::vector<int> &frames, const std::vector<double> &times, int jump) {
  int count = 0;
  for (size_t i = 1; i < frames.size(); i++)
    count += frames[i] < frames[i - 1] - jump - 30 * (times[i] - times[i - 1]);
  return count;
}
} // namespace

class FileSourceGL : public GraphGLTest {
protected:
  // Two seconds at 30 fps: frames 0 to 59.
  static constexpr int Frames = 60;
  TempFolder folder;
  std::string movie = folder.path() + "/clip.mp4";
  DrivenClock clock;

  void SetUp() override {
    GraphGLTest::SetUp();
    ASSERT_TRUE(writeTestMovie(movie, 32, 24, Frames, 30));
  }

  std::shared_ptr<FileSource> addMovie(float start = 0, float end = 1, bool boomerang = false) {
    auto source = std::static_pointer_cast<FileSource>(
        VideoSourceService::getService()->makeFileVideoSource("clip.mp4", movie, "movie", 0, 0, 0));
    source->settings->start->setValue(start);
    source->settings->end->setValue(end);
    source->boomerang->setBoolValue(boomerang);
    VideoSourceService::getService()->addVideoSource(source, "movie", 0);
    return source;
  }
};

TEST_F(FileSourceGL, PlaysFromTheStartAndLoopsTheWholeMovie) {
  auto source = addMovie();
  auto frames = play(*source, clock, 2.8);
  ASSERT_FALSE(frames.empty());
  EXPECT_LE(frames.front(), 3) << "starts at the range start";
  EXPECT_GE(*std::max_element(frames.begin(), frames.end()), Frames - 4) << "reaches the end";
  EXPECT_GE(drops(frames, 30), 1) << "and jumps back to the start";
  EXPECT_NEAR(source->player.getDuration(), 2.0, 0.05);
}

TEST_F(FileSourceGL, MovingThePositionParameterSeeks) {
  auto source = addMovie();
  play(*source, clock, 0.2);
  source->position->setValue(0.75f);
  auto frames = play(*source, clock, 0.3);
  ASSERT_FALSE(frames.empty());
  EXPECT_NEAR(frames.back(), 45 + 8, 9) << "playback goes on from three quarters in";
  EXPECT_NEAR(source->position->value, source->player.getPosition(), 0.01) << "then the parameter follows the player";
}

TEST_F(FileSourceGL, PlaysOnlyInsideTheAppliedRangeAndLoopsIt) {
  auto source = addMovie(0.25f, 0.5f);
  // Half a second of range: two loops take a second.
  auto frames = play(*source, clock, 1.2);
  ASSERT_FALSE(frames.empty());
  for (int frame : frames) {
    EXPECT_GE(frame, 14);
    EXPECT_LE(frame, 31);
  }
  EXPECT_GE(drops(frames, 8), 2) << "the range repeats";

  // A new range in the settings changes nothing until it is applied.
  source->settings->start->setValue(0.0f);
  source->settings->end->setValue(0.2f);
  auto before = play(*source, clock, 0.3);
  EXPECT_GE(*std::min_element(before.begin(), before.end()), 14);
  source->applyPlaybackRange();
  auto after = play(*source, clock, 1.0);
  ASSERT_FALSE(after.empty());
  EXPECT_LE(*std::max_element(after.begin(), after.end()), 13);
}

TEST_F(FileSourceGL, BoomerangPlaysForwardThenBackwardInsideTheRange) {
  auto source = addMovie(0.2f, 0.8f, true);
  std::vector<double> times;
  auto frames = play(*source, clock, 3.2, &times);
  ASSERT_GT(frames.size(), 20u);
  auto top = std::max_element(frames.begin(), frames.end());
  EXPECT_GE(*top, 44);
  // The range ends at frame 48; the turn is seen a frame late at most, and later by what the
  // movie played between two pictures seen.
  size_t i = top - frames.begin();
  double late = i > 0 ? times[i] - times[i - 1] : 0;
  EXPECT_LE(*top, 49 + 30 * late) << "turned " << late << " s after the sample before";
  // After the turn it runs down to the range start, without jumping, then forward again.
  std::vector<int> after(top, frames.end());
  auto bottom = std::min_element(after.begin(), after.end());
  EXPECT_LE(*bottom, 15);
  EXPECT_GE(*bottom, 10);
  EXPECT_EQ(jumpsBack(frames, times, 8), 0) << "a boomerang never jumps back";
  EXPECT_GT(after.back(), *bottom) << "and turns forward at the start";
}

TEST_F(FileSourceGL, AMovieThatCannotBeLoadedLogsOnceAndShowsBlack) {
  std::string broken = folder.write("broken.mov", "not a movie");
  auto source = std::static_pointer_cast<FileSource>(
      VideoSourceService::getService()->makeFileVideoSource("broken.mov", broken, "broken", 0, 0, 0));
  testing::internal::CaptureStdout();
  VideoSourceService::getService()->addVideoSource(source, "broken", 0);
  for (int i = 0; i < 5; i++) renderFrame();
  std::string out = testing::internal::GetCapturedStdout();
  size_t first = out.find("FileSource::setup() - loaded FAILED");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(out.find("FileSource::setup()", first + 1), std::string::npos) << out;
  EXPECT_EQ(readPixel(*source->fbo, 5, 5), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(source->id(), "broken");
}

// A movie of the output's size goes into the frame without a drawing pass; paused under a
// built-in effect it keeps one application of it.
TEST_F(FileSourceGL, AMovieOfTheOutputSizePlaysAndKeepsOneEffectWhilePaused) {
  std::string full = folder.path() + "/full.mp4";
  ASSERT_TRUE(writeTestMovie(full, Width, Height, Frames, 30));
  auto source = std::static_pointer_cast<FileSource>(
      VideoSourceService::getService()->makeFileVideoSource("full.mp4", full, "full", 0, 0, 0));
  VideoSourceService::getService()->addVideoSource(source, "full", 0);
  auto frames = play(*source, clock, 0.6);
  ASSERT_GT(frames.size(), 5u);
  EXPECT_GT(frames.back(), frames.front()) << "it plays";
  EXPECT_EQ(readPixel(*source->fbo, Width - 1, Height - 1), readPixel(*source->fbo, 0, 0)) << "over the whole frame";
  EXPECT_EQ(readPixel(*source->fbo, 0, 0)[3], 255);

  // As the panel's pause button does.
  source->playing = false;
  source->player.setPaused(true);
  std::shared_ptr<Shader> hsb;
  for (auto &effect : source->optionalShaders.shaders)
    if (effect->type() == ShaderTypeHSB) hsb = effect;
  ASSERT_TRUE(hsb);
  hsb->settings->findParameter("Brightness")->setValue(0.5f);
  hsb->enabled = true;
  renderFrame();
  renderFrame();
  Rgba second = readPixel(*source->fbo, 3, 3);
  for (int frame = 3; frame <= 50; frame++) renderFrame();
  EXPECT_EQ(readPixel(*source->fbo, 3, 3), second);

  hsb->enabled = false;
  renderFrame();
  EXPECT_NEAR(readPixel(*source->fbo, 3, 3)[0], 2 * second[0], 3) << "the raw picture again";
}

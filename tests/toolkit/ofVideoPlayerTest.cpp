/*
 * Runs the video player without textures against short generated movies and checks loading,
 * seeking, playing either way, looping, pausing and refusing sources. Each movie frame has its own
 * grey, so a test can tell from one pixel which frame is on show. Time moves only as the tests
 * advance the driven clock: updateUntil polls with the time standing still, while playUntil steps
 * the clock and lets decoding catch up before the next step. framesShown builds on playUntil to
 * record the order of the pictures.
 */
#include "ofVideoPlayer.h"

#include "support/DrivenClock.h"
#include "support/TempFolder.h"
#include "support/TestMovie.h"
#include "support/WaitUntil.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// 2 seconds at 30 frames a second: frame i shows the grey testMovieLevel(i).
constexpr int movieFrames = 60;
constexpr int movieFps = 30;

// Reads the first channel of the centre pixel, (32, 24) in a 64x48 movie, and turns the grey back
// into a frame number. A picture must already have arrived.
int frameOnShow(const ofVideoPlayer &player) {
  const ofPixels &pixels = player.getPixels();
  return testMovieFrameOfLevel(pixels.at(pixels.getWidth() / 2, pixels.getHeight() / 2, 0));
}

// Updates the player like the frame loop does until the condition holds, for what needs no
// playing: the first picture after a load or a seek.
bool updateUntil(ofVideoPlayer &player, const std::function<bool()> &condition) {
  return waitUntil([&] {
    player.update();
    return condition();
  });
}

// Plays on the driven clock a frame of the app (1/60 s) at a time, each once the picture due has
// been decoded (a loaded machine decodes late), until the condition holds after an update or
// `seconds` of playing have passed. Says whether the condition held.
bool playUntil(ofVideoPlayer &player, DrivenClock &clock, const std::function<bool()> &condition, double seconds) {
  constexpr double step = 1.0 / 60;
  // The small tolerance keeps rounding from losing the last step: 0.2 seconds has to give 12 steps
  // of 1/60.
  for (int i = 1; i * step <= seconds + 1e-9; i++) {
    clock.advance(step);
    // Latched, because one step may take several updates and a condition such as isFrameNew can
    // hold for just one of them. Once it has held it isn't called again in that step.
    bool held = false;
    if (!updateUntil(player, [&] {
          held = held || condition();
          return player.isCaughtUp();
        })) {
      // A bool function can't use ASSERT, so the failure is recorded here and the caller gets
      // false, the same result as when the time runs out.
      ADD_FAILURE() << "the movie's pictures stopped coming";
      return false;
    }
    if (held) return true;
  }
  return false;
}

// The frames shown while playing for the given time (or until done).
std::vector<int> framesShown(ofVideoPlayer &player, DrivenClock &clock, double seconds) {
  std::vector<int> shown;
  playUntil(
      player, clock,
      [&] {
        // The recording is a side effect of the condition, which is evaluated after an update, so
        // pictures that arrive within one clock step are noted one by one.
        if (player.isFrameNew()) shown.push_back(frameOnShow(player));
        return player.getIsMovieDone();
      },
      seconds);
  return shown;
}
} // namespace

// The movies are written once for the whole suite and shared through the static members; each test
// gets its own clock and player. The clock is declared before the player, so it is constructed
// first and destroyed last.
class ofVideoPlayerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder = new TempFolder();
    moviePath = folder->path() + "/clip.mov";
    soundMoviePath = folder->path() + "/with sound.mp4";
    ASSERT_TRUE(writeTestMovie(moviePath, 64, 48, movieFrames, movieFps));
    ASSERT_TRUE(writeTestMovie(soundMoviePath, 64, 48, movieFrames, movieFps, true));
  }
  static void TearDownTestSuite() { delete folder; }

  // No GL context is set up here, so the player has to work on pixels alone.
  void SetUp() override { player.setUseTexture(false); }

  void loadAndShowFirstFrame() {
    ASSERT_TRUE(player.load(moviePath));
    ASSERT_TRUE(updateUntil(player, [&] { return player.isFrameNew(); }));
  }

  static TempFolder *folder;
  static std::string moviePath, soundMoviePath;
  DrivenClock clock;
  ofVideoPlayer player;
};

TempFolder *ofVideoPlayerTest::folder = nullptr;
std::string ofVideoPlayerTest::moviePath, ofVideoPlayerTest::soundMoviePath;

TEST_F(ofVideoPlayerTest, LoadsAndShowsTheFirstFrameBeforePlaying) {
  EXPECT_FALSE(player.isLoaded());
  ASSERT_TRUE(player.setPixelFormat(OF_PIXELS_RGBA));
  // A refused format must leave the accepted one in force: the four channels checked below are
  // those of RGBA.
  EXPECT_FALSE(player.setPixelFormat(OF_PIXELS_GRAY));
  loadAndShowFirstFrame();
  EXPECT_TRUE(player.isLoaded());
  EXPECT_EQ(player.getWidth(), 64);
  EXPECT_EQ(player.getHeight(), 48);
  EXPECT_NEAR(player.getDuration(), 2.0, 0.05);
  EXPECT_EQ(player.getTotalNumFrames(), movieFrames);
  EXPECT_EQ(player.getPixels().getNumChannels(), 4);
  EXPECT_EQ(frameOnShow(player), 0);
  EXPECT_EQ(player.getCurrentFrame(), 0);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.isPaused());
  player.update();
  EXPECT_FALSE(player.isFrameNew());  // nothing moves until play
  EXPECT_EQ(player.getPosition(), 0);

  player.close();
  EXPECT_FALSE(player.isLoaded());
  // Updating and drawing a closed player must be harmless.
  player.update();
  player.draw(0, 0);
}

TEST_F(ofVideoPlayerTest, SeeksToAPositionWithinOneFrame) {
  loadAndShowFirstFrame();
  // Each position differs from the one before, so each seek has a new picture to wait for. 0.25 of
  // 60 frames expects frame 15, give or take one.
  for (float position : {0.5f, 0.25f, 0.9f, 0.0f, 0.5f}) {
    SCOPED_TRACE(position);
    player.setPosition(position);
    EXPECT_FLOAT_EQ(player.getPosition(), position);
    ASSERT_TRUE(updateUntil(player, [&] { return player.isFrameNew(); }));
    int expected = int(position * movieFrames);
    EXPECT_NEAR(frameOnShow(player), expected, 1);
    EXPECT_NEAR(player.getCurrentFrame(), expected, 1);
  }
}

TEST_F(ofVideoPlayerTest, PlaysForwardAndReportsDoneAtTheEndWithoutLooping) {
  loadAndShowFirstFrame();
  player.setLoopState(OF_LOOP_NONE);
  player.setPosition(0.75f);
  ASSERT_TRUE(updateUntil(player, [&] { return player.isFrameNew(); }));
  // This picture has already been reported as new, so framesShown won't record it; it is put in by
  // hand as the start, 0.75 * 60 = 45.
  std::vector<int> shown = {frameOnShow(player)};
  player.play();
  EXPECT_TRUE(player.isPlaying());
  for (int frame : framesShown(player, clock, 3)) shown.push_back(frame);
  ASSERT_TRUE(player.getIsMovieDone());
  ASSERT_GE(shown.size(), 5u);
  EXPECT_NEAR(shown.front(), 45, 1);
  EXPECT_EQ(shown.back(), movieFrames - 1);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_FLOAT_EQ(player.getPosition(), 1.0f);

  // Play again after the end starts over.
  player.play();
  EXPECT_FALSE(player.getIsMovieDone());
  // The clock isn't advanced: starting over has to bring the first picture by itself.
  ASSERT_TRUE(updateUntil(player, [&] { return player.isFrameNew(); }));
  EXPECT_LE(frameOnShow(player), 2);
}

TEST_F(ofVideoPlayerTest, LoopingRunsOnPastTheEnd) {
  loadAndShowFirstFrame();
  player.setLoopState(OF_LOOP_NORMAL);
  player.setPosition(0.85f);
  player.play();
  // Position 0.85 is 1.7 s into the 2 s movie. Playing 0.8 s uses 0.3 s to the end and 0.5 s of
  // the next round, which leaves the position near 0.25.
  std::vector<int> shown = framesShown(player, clock, 0.8);
  EXPECT_FALSE(player.getIsMovieDone());
  // Finds the first place where the frame number drops; wrap points at the last picture before it,
  // the next one opens the new round.
  auto wrap = std::adjacent_find(shown.begin(), shown.end(), [](int a, int b) { return b < a; });
  ASSERT_NE(wrap, shown.end()) << "never came round";
  EXPECT_GE(*wrap, movieFrames - 3);
  EXPECT_LE(*(wrap + 1), 3);
  EXPECT_LT(player.getPosition(), 0.5f);
}

TEST_F(ofVideoPlayerTest, PlaysBackwardToTheStart) {
  loadAndShowFirstFrame();
  player.setLoopState(OF_LOOP_NONE);
  player.setPosition(0.5f);
  // At double speed backward, the 1 s from the middle to the start takes half a second of the
  // clock, well within the 3 s allowed.
  player.setSpeed(-2);
  EXPECT_FLOAT_EQ(player.getSpeed(), -2);
  ASSERT_TRUE(updateUntil(player, [&] { return player.isFrameNew(); }));
  std::vector<int> shown = {frameOnShow(player)};
  player.play();
  for (int frame : framesShown(player, clock, 3)) shown.push_back(frame);
  ASSERT_TRUE(player.getIsMovieDone());
  ASSERT_GE(shown.size(), 5u);
  EXPECT_NEAR(shown.front(), 30, 1);
  EXPECT_EQ(shown.back(), 0);
  // Sorted when read from the back means the frame numbers never rise while playing backward.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
  EXPECT_FLOAT_EQ(player.getPosition(), 0.0f);

  // Turning forward again goes on from where it stands.
  player.setSpeed(4);
  player.play();
  // At speed 4, frame 10 is due after less than 0.1 s of the clock, so the limit of 1 s is ample.
  ASSERT_TRUE(playUntil(player, clock, [&] { return player.isFrameNew() && frameOnShow(player) > 10; }, 1));
}

TEST_F(ofVideoPlayerTest, PauseAndStopHoldThePicture) {
  loadAndShowFirstFrame();
  player.play();
  ASSERT_TRUE(playUntil(player, clock, [&] { return player.getCurrentFrame() >= 3; }, 1));
  player.setPaused(true);
  EXPECT_TRUE(player.isPaused());
  EXPECT_FALSE(player.isPlaying());
  float held = player.getPosition();
  std::vector<int> shown = framesShown(player, clock, 0.2);
  EXPECT_LE(shown.size(), 1u);  // at most a picture already due when pausing
  EXPECT_FLOAT_EQ(player.getPosition(), held);

  player.setPaused(false);
  EXPECT_TRUE(player.isPlaying());
  ASSERT_TRUE(playUntil(player, clock, [&] { return player.getPosition() > held; }, 1));
  player.stop();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.isPaused());
  held = player.getPosition();
  // Called just to let 0.1 s pass with updates; the frames it returns don't matter.
  framesShown(player, clock, 0.1);
  EXPECT_FLOAT_EQ(player.getPosition(), held);
}

TEST_F(ofVideoPlayerTest, AMovieWithSoundPlaysOnWithoutAnOutputDevice) {
  ASSERT_TRUE(player.load(soundMoviePath));
  player.setVolume(0.5f);
  EXPECT_FLOAT_EQ(player.getVolume(), 0.5f);
  player.setLoopState(OF_LOOP_NONE);
  // Leaves 0.4 s, about 12 frames, to play with sound before the end.
  player.setPosition(0.8f);
  player.play();
  std::vector<int> shown = framesShown(player, clock, 3);
  EXPECT_TRUE(player.getIsMovieDone());
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.back(), movieFrames - 1);
}

TEST_F(ofVideoPlayerTest, OnlyPlainLocalFilesAreOpened) {
  // A playlist that names a movie beside it, one that names a system file, a network address,
  // another protocol, a folder and a file that is no movie.
  std::string concat = folder->write("list.ffconcat", "ffconcat version 1.0\nfile clip.mov\n");
  std::string hls = folder->write("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n/etc/hostname\n#EXT-X-ENDLIST\n");
  std::string text = folder->write("notes.mov", "not a movie");
  // The concat address names a movie that does exist, and the text file has a movie's extension,
  // so neither a missing file nor the name alone can explain the refusals.
  for (const std::string &path : {concat, hls, std::string("http://127.0.0.1:9/clip.mp4"),
                                  "concat:" + moviePath + "|" + moviePath, folder->path(), text}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(player.load(path));
    EXPECT_FALSE(player.isLoaded());
    // After a failed load an update must bring nothing in: the width stays 0.
    player.update();
    EXPECT_EQ(player.getWidth(), 0);
  }
}

/*
 * Takes the recorder through whole recordings and opens the resulting movies again to check their
 * frames, stamps and sound. A take runs through setup, start, frames and stop, and its end is
 * reported asynchronously: to the callback given to stop, or to the completion handler when the
 * recorder ends the take itself. The tests therefore wait on promises before they look at files.
 * Some use a clock moved by hand to get exact times, and the failure tests limit the file size,
 * block the target name or kill a recording process.
 */
#include "sources/AVFRecorderWrapper.h"

#include "core/ConfigService.h"
#include "platform/linux/MovieBoxes.h"
#include "support/FileSizeLimit.h"
#include "support/ProbeMovie.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {
using Clock = AVFRecorderWrapper::Clock;

// One level over the whole picture survives lossy encoding almost unchanged, so the centre colour
// read back from a movie tells which frame it was. With one channel it also serves as raw storage
// for planes.
ofPixels flatFrame(int width, int height, int channels, uint8_t level) {
  ofPixels pixels;
  pixels.allocate(width, height, channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.setColor(x, y, level, level, level);
  return pixels;
}

// A recorder on a fake clock that only moves when the test says so.
struct FakeClockRecorder {
  AVFRecorderWrapper recorder;
  // An hour past the clock's zero, so the first stamp differs from a default-constructed time
  // point.
  Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
  FakeClockRecorder() {
    // The clock function holds this object's address, so the object has to stay where it was built
    // for as long as the recorder can ask for the time.
    recorder.setClock([this] { return now; });
  }
  // Cuts to whole microseconds: a step of 1/30 s is 33333 us, so 90 steps make 2.99997 s, not 3.
  void advance(double seconds) { now += std::chrono::microseconds(int64_t(seconds * 1e6)); }
};

// stop, waiting for its onFinished.
bool stopAndWait(AVFRecorderWrapper &recorder) {
  // The callback refers to this local promise, which works because get() blocks until the callback
  // has run. The recorder must therefore call back even when there is nothing to stop, or this
  // never returns.
  std::promise<bool> finished;
  recorder.stop([&](bool success) { finished.set_value(success); });
  return finished.get_future().get();
}

// Runs work on a thread of its own and says whether it returned within a generous bound. Work
// that hangs is left behind, so the suite fails instead of waiting for ever; it owns what it
// touches, for that reason.
bool returnsWithin(std::chrono::seconds bound, std::function<void()> work) {
  // Shared with the thread, because after a timeout this function returns while the thread may
  // still be running and may yet set the value.
  auto returned = std::make_shared<std::promise<void>>();
  std::thread([returned, work = std::move(work)] {
    work();
    returned->set_value();
  }).detach();
  // A future taken from a promise does not block when destroyed, unlike one from std::async, so a
  // timeout really does return here.
  return returned->get_future().wait_for(bound) == std::future_status::ready;
}

// Starts the recorder on a clock of its own, then hands it noise (which the encoder cannot
// shrink) a 30th of a second apart, as the bit rate allows, so the file soon outgrows a size
// limit; until it takes no more and says the recording has ended.
bool recordNoiseUntilRefused(AVFRecorderWrapper &recorder) {
  // On the heap and held by the clock function, as the recorder keeps that function after this one
  // has returned.
  auto now = std::make_shared<Clock::time_point>(Clock::now());
  recorder.setClock([now] { return *now; });
  if (!recorder.start()) return false;
  // The fixed seed gives the same noise on each run.
  std::minstd_rand random(1);
  ofPixels noise = flatFrame(32, 32, 4, 0);
  // 3000 frames are 100 seconds of movie, far more than a take needs to reach its limit. If no
  // write fails, the wait below has no end, which is why the tests call this inside returnsWithin.
  for (int i = 0; i < 3000; ++i) {
    for (size_t b = 0; b < noise.size(); ++b) noise.getData()[b] = uint8_t(random());
    if (!recorder.addFrame(noise)) break;
    *now += std::chrono::microseconds(33333);
  }
  while (recorder.isRecording()) std::this_thread::yield();
  // True says only that the take started and then ended; how it ended comes through the completion
  // handler.
  return true;
}

// What the completion handler was called with, and how often.
struct Reports {
  // Atomic, so that the handler may run on another thread than the checks.
  std::atomic<int> count{0};
  std::atomic<bool> success{false};
  // Not atomic: it is written before the promise is set, and must be read only after waiting on
  // that promise.
  std::string path;
  // Set on the first call only, since setting a promise twice throws. A repeated report then shows
  // up as a count of 2.
  std::promise<void> first;
};
} // namespace

// Heights above 720 are brought down to 720 with the shape kept and the width cut to an even
// number: 1000 x 1001 gives 719.3, so 718. Smaller pictures stay as they are, even 853 wide, and
// width alone is not limited. The bit rate is four bits per recorded pixel, held between 1000000
// and 4000000: 718 * 720 * 4 = 2067840, while 426 x 240 would give 408960 and is raised, and 2560
// x 720 would give 7372800 and is lowered.
TEST(AVFRecorderWrapper, RecordedSizeAndBitRateTables) {
  struct Case {
    int width, height, recordedWidth, recordedHeight;
    int64_t bitRate;
  };
  for (Case c : {Case{1920, 1080, 1280, 720, 3686400}, Case{3840, 2160, 1280, 720, 3686400},
                 Case{1000, 1001, 718, 720, 2067840}, Case{1280, 720, 1280, 720, 3686400},
                 Case{853, 480, 853, 480, 1637760}, Case{854, 480, 854, 480, 1639680}, Case{426, 240, 426, 240, 1000000},
                 Case{2560, 720, 2560, 720, 4000000}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto [width, height] = AVFRecorderWrapper::recordedSize(c.width, c.height);
    EXPECT_EQ(width, c.recordedWidth);
    EXPECT_EQ(height, c.recordedHeight);
    EXPECT_EQ(AVFRecorderWrapper::averageBitRate(width, height), c.bitRate);
  }
}

TEST(AVFRecorderWrapper, CodecNamesAreExactAndUnknownOnesAreH264) {
  struct Case {
    const char *name;
    AVFVideoCodec codec;
  };
  // Two names lead to ProRes422. An empty name falls back in the same way as an unknown one.
  for (Case c : {Case{"h264", AVFVideoCodec::H264}, Case{"hevc", AVFVideoCodec::HEVC},
                 Case{"prores", AVFVideoCodec::ProRes422}, Case{"prores422", AVFVideoCodec::ProRes422},
                 Case{"prores4444", AVFVideoCodec::ProRes4444}, Case{"H264", AVFVideoCodec::H264},
                 Case{"vp9", AVFVideoCodec::H264}, Case{"", AVFVideoCodec::H264}})
    EXPECT_EQ(AVFRecorderWrapper::codecFromString(c.name), c.codec) << c.name;
}

TEST(AVFRecorderWrapper, RecordsStampedFramesAndRefusesWrongOnesWithoutEndingTheRecording) {
  TempFolder folder;
  // The take folder is not created here, so the recorder has to make it.
  std::string path = folder.path() + "/take/Recording.mov";
  FakeClockRecorder fake;
  AVFRecorderWrapper &recorder = fake.recorder;
  ASSERT_TRUE(recorder.setup(path, 64, 32, "h264", 30));
  ASSERT_TRUE(recorder.start());
  EXPECT_FALSE(recorder.start()) << "already recording";
  EXPECT_FALSE(recorder.setup(path, 64, 32, "h264", 30)) << "no setup while recording";
  for (int i = 0; i < 90; ++i) {
    // A grey ramp; every tenth frame at twice the size, which is scaled down.
    int scale = i % 10 == 0 ? 2 : 1;
    // Levels run from 20 to 198, so they fit a byte and differ from frame to frame.
    EXPECT_TRUE(recorder.addFrame(flatFrame(64 * scale, 32 * scale, 4, uint8_t(20 + 2 * i)))) << i;
    if (i == 40) {
      EXPECT_FALSE(recorder.addFrame(flatFrame(64, 32, 3, 0))) << "RGB is refused";
      EXPECT_TRUE(recorder.isRecording());
    }
    fake.advance(1.0 / 30);
  }
  // Measured while still recording, so it follows the clock's 2.99997 s; hence the tolerance.
  EXPECT_NEAR(recorder.getRecordingDuration(), 3.0, 1e-3);
  EXPECT_TRUE(stopAndWait(recorder));
  EXPECT_FALSE(recorder.isRecording());
  // After the stop the duration has to be 3 to within float rounding, which the clock's 2.99997 s
  // would fail.
  EXPECT_FLOAT_EQ(recorder.getRecordingDuration(), 3.0f) << "90 frames at 30 a second";

  ProbedMovie movie = probeMovie(path);
  ASSERT_TRUE(movie.opened);
  EXPECT_EQ(movie.width, 64);
  EXPECT_EQ(movie.height, 32);
  ASSERT_EQ(movie.centreColours.size(), 90u);
  // Frames 0 and 10 came in at twice the size. Frame 41 follows the refused RGB frame: its level
  // of 102 shows that the refused one took no place in the movie.
  for (int i : {0, 10, 41, 89}) EXPECT_NEAR(movie.centreColours[i][0], 20 + 2 * i, 4) << i;
  ASSERT_EQ(movie.pts.size(), 90u);
  // A ratio of stamps needs no knowledge of the movie's time unit: the last frame lies 89 frame
  // steps after the first.
  EXPECT_NEAR(double(movie.pts[89] - movie.pts[0]) / double(movie.pts[1] - movie.pts[0]), 89.0, 0.5)
      << "frames are stamped with the clock";
}

TEST(AVFRecorderWrapper, TakesI420PlanesOfAnEvenPictureOnly) {
  TempFolder folder;
  std::string path = folder.path() + "/planes.mov";
  AVFRecorderWrapper recorder;
  ASSERT_TRUE(recorder.setup(path, 64, 32, "h264", 30));
  ASSERT_TRUE(recorder.start());
  // Planes of a 64 x 32 picture: Y at 81, chroma neutral, which is a grey of 76.
  auto planes = [](int width, int rows) {
    ofPixels pixels = flatFrame(width, rows, 1, 128);
    // The planes are packed one after another: 64 x 48 is 3072 bytes, of which the first two
    // thirds, 2048, are the 64 x 32 luma. The remaining 1024 hold two chroma planes of 32 x 16 and
    // stay at the neutral 128.
    for (int i = 0; i < width * rows * 2 / 3; ++i) pixels.getData()[i] = 81;
    return pixels;
  };
  for (int i = 0; i < 3; ++i) {
    ofPixels frame = planes(64, 48);
    // takeFrame may replace the caller's pixels with other storage, so a new frame is made for
    // each call and only its size is checked afterwards.
    EXPECT_TRUE(recorder.takeFrame(frame, Clock::now(), AVFPixelFormat::I420)) << i;
    EXPECT_EQ(frame.size(), 64u * 48) << "storage of the frame's size in return";
  }
  // An odd width cannot be halved for chroma, and 47 rows are not a whole number of thirds, so no
  // picture height fits them.
  ofPixels oddWidth = planes(63, 48), partialRows = planes(64, 47), rgba = flatFrame(64, 48, 4, 81);
  EXPECT_FALSE(recorder.takeFrame(oddWidth, Clock::now(), AVFPixelFormat::I420));
  EXPECT_FALSE(recorder.takeFrame(partialRows, Clock::now(), AVFPixelFormat::I420));
  EXPECT_FALSE(recorder.takeFrame(rgba, Clock::now(), AVFPixelFormat::I420)) << "four channels are not planes";
  EXPECT_TRUE(recorder.isRecording());
  EXPECT_TRUE(stopAndWait(recorder));
  ProbedMovie movie = probeMovie(path);
  ASSERT_EQ(movie.centreColours.size(), 3u);
  EXPECT_EQ(movie.height, 32);
  // Video-range luma runs from 16 to 235, so 81 becomes (81 - 16) * 255 / 219, about 76.
  EXPECT_NEAR(movie.centreColours[2][1], 76, 3);
}

TEST(AVFRecorderWrapper, StopReportsSuccessOnlyForAWrittenMovie) {
  TempFolder folder;
  AVFRecorderWrapper neverSetUp;
  EXPECT_FALSE(stopAndWait(neverSetUp));

  AVFRecorderWrapper notStarted;
  ASSERT_TRUE(notStarted.setup(folder.path() + "/idle.mov", 32, 32, "h264", 60));
  EXPECT_FALSE(stopAndWait(notStarted)) << "nothing was recorded";

  AVFRecorderWrapper twice;
  ASSERT_TRUE(twice.setup(folder.path() + "/twice.mov", 32, 32, "h264", 60));
  ASSERT_TRUE(twice.start());
  EXPECT_TRUE(twice.addFrame(flatFrame(32, 32, 4, 100)));
  // Not waited for yet, so the calls below meet a recorder whose first stop may still be finishing
  // the file.
  std::promise<bool> first;
  twice.stop([&](bool success) { first.set_value(success); });
  EXPECT_FALSE(twice.isRecording()) << "a stop ends the recording at once for the caller";
  EXPECT_FALSE(twice.addFrame(flatFrame(32, 32, 4, 100)));
  EXPECT_FALSE(stopAndWait(twice)) << "the second stop finishes nothing";
  EXPECT_TRUE(first.get_future().get());
  // One frame, so the one offered after the stop left no trace.
  EXPECT_EQ(probeMovie(folder.path() + "/twice.mov").centreColours.size(), 1u);
}

TEST(AVFRecorderWrapper, StopsByItselfAtTheMaximumDurationAndCallsTheHandler) {
  TempFolder folder;
  std::string path = folder.path() + "/preview.mov";
  FakeClockRecorder fake;
  AVFRecorderWrapper &recorder = fake.recorder;
  ASSERT_TRUE(recorder.setup(path, 32, 32, "h264", 30));
  // The limit is exclusive: a frame at 14.999 s is written, and the one at 15 s ends the take
  // instead.
  recorder.setMaxDuration(15);
  std::promise<std::pair<bool, std::string>> handled;
  recorder.setCompletionHandler([&](bool success, const std::string &file) { handled.set_value({success, file}); });
  ASSERT_TRUE(recorder.start());
  fake.advance(14.999);
  EXPECT_TRUE(recorder.addFrame(flatFrame(32, 32, 4, 50)));
  fake.advance(0.001);
  EXPECT_FALSE(recorder.addFrame(flatFrame(32, 32, 4, 60))) << "the frame at 15 s is not written";
  // Nobody calls stop here, so the handler is the only sign that the movie is finished; the file
  // is opened only after it.
  auto [success, file] = handled.get_future().get();
  EXPECT_TRUE(success);
  EXPECT_EQ(file, path);
  EXPECT_EQ(probeMovie(path).centreColours.size(), 1u);
}

TEST(AVFRecorderWrapper, TheNextRecordingSetsUpWhileThePreviousMovieIsFinished) {
  TempFolder folder;
  AVFRecorderWrapper recorder;
  std::vector<std::future<bool>> finished;
  for (int take = 0; take < 2; ++take) {
    // Set up right after the stop of the take before, whose finish is still under way.
    ASSERT_TRUE(recorder.setup(folder.path() + "/take" + std::to_string(take) + ".mov", 1280, 720, "h264", 30))
        << recorder.getLastError();
    ASSERT_TRUE(recorder.start());
    // The takes use levels 40 and 140, so a frame that strayed into the other movie would show.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(recorder.addFrame(flatFrame(1280, 720, 4, uint8_t(40 + take * 100))));
    // Shared with the callback, which may run after this pass of the loop has ended and its locals
    // are gone.
    auto promise = std::make_shared<std::promise<bool>>();
    finished.push_back(promise->get_future());
    recorder.stop([promise](bool success) { promise->set_value(success); });
  }
  for (int take = 0; take < 2; ++take) {
    EXPECT_TRUE(finished[take].get());
    ProbedMovie movie = probeMovie(folder.path() + "/take" + std::to_string(take) + ".mov");
    ASSERT_EQ(movie.centreColours.size(), 8u) << take;
    EXPECT_NEAR(movie.centreColours[7][0], 40 + take * 100, 4);
  }
}

TEST(AVFRecorderWrapper, AWriterThatFailsEndsTheRecordingThroughTheHandler) {
  TempFolder folder;
  std::string path = folder.path() + "/full.mov";
  // Shared so that a hanging thread left behind by returnsWithin still owns a live recorder.
  auto recorder = std::make_shared<AVFRecorderWrapper>();
  ASSERT_TRUE(recorder->setup(path, 32, 32, "h264", 30));
  auto reports = std::make_shared<Reports>();
  recorder->setCompletionHandler([reports](bool success, const std::string &file) {
    reports->success = success;
    reports->path = file;
    if (++reports->count == 1) reports->first.set_value();
  });
  // Taken before recording starts, as a promise gives out its future only once.
  auto reported = reports->first.get_future();
  {
    // Not even the movie's first fragment fits.
    FileSizeLimit limit(600);
    // An ASSERT inside the lambda leaves only the lambda. The failure is still recorded, but
    // returnsWithin sees a normal return.
    ASSERT_TRUE(returnsWithin(std::chrono::seconds(60), [recorder] {
      ASSERT_TRUE(recordNoiseUntilRefused(*recorder));
    })) << "the write never failed";
    ASSERT_EQ(reported.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    // Lets background finishing end while the limit still holds, so the report count and the
    // folder's contents are final when checked.
    AVFRecorder::waitForFinishes();
  }
  EXPECT_EQ(reports->count, 1);
  EXPECT_FALSE(reports->success);
  EXPECT_EQ(reports->path, path);
  // The system's text for EFBIG, so the cause of the failed write reaches the caller.
  EXPECT_EQ(recorder->getFinishError(), "File too large");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "no part left";
  // The recorder records again, and a stop of the failed take finds nothing to stop.
  ASSERT_TRUE(returnsWithin(std::chrono::seconds(60), [recorder, path] {
    // The failed take was already reported to the handler. This stop answers false to its own
    // callback and must not raise the handler's count.
    EXPECT_FALSE(stopAndWait(*recorder)) << "nothing left to stop";
    ASSERT_TRUE(recorder->setup(path, 32, 32, "h264", 30));
    ASSERT_TRUE(recorder->start());
    EXPECT_TRUE(recorder->addFrame(flatFrame(32, 32, 4, 50)));
    EXPECT_TRUE(stopAndWait(*recorder));
  })) << "hangs";
  EXPECT_EQ(probeMovie(path).centreColours.size(), 1u);
  EXPECT_EQ(reports->count, 1) << "a stop is reported to its own caller";
}

TEST(AVFRecorderWrapper, AStopWhoseTakeCannotGoUnderItsNameSaysWhereItIsKept) {
  TempFolder folder;
  std::string path = folder.path() + "/Recording.mov";
  FakeClockRecorder fake;
  ASSERT_TRUE(fake.recorder.setup(path, 32, 32, "h264", 30));
  ASSERT_TRUE(fake.recorder.start());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(fake.recorder.addFrame(flatFrame(32, 32, 4, 80)));
    fake.advance(1.0 / 30);
  }
  // A directory now holds the target name, so the finished take cannot be moved there. This can be
  // done mid-take because the recorder writes under another name until the end.
  std::filesystem::create_directory(path);
  EXPECT_FALSE(stopAndWait(fake.recorder));
  std::string kept = folder.path() + "/Recording (recovered).mov";
  EXPECT_NE(fake.recorder.getFinishError().find("It is kept at " + kept), std::string::npos)
      << fake.recorder.getFinishError();
  EXPECT_EQ(probeMovie(kept).centreColours.size(), 3u);
  // A take that goes under its name leaves no reason behind.
  ASSERT_TRUE(fake.recorder.setup(folder.path() + "/Next.mov", 32, 32, "h264", 30));
  ASSERT_TRUE(fake.recorder.start());
  EXPECT_TRUE(fake.recorder.addFrame(flatFrame(32, 32, 4, 80)));
  EXPECT_TRUE(stopAndWait(fake.recorder));
  // The reason belongs to the latest take, so a success has to clear the text left by the failure
  // before it.
  EXPECT_EQ(fake.recorder.getFinishError(), "");
}

TEST(AVFRecorderWrapper, DeletingTheRecorderAsItsWriterFailsReturnsAndReportsOnce) {
  TempFolder folder;
  std::string path = folder.path() + "/full.mov";
  auto reports = std::make_shared<Reports>();
  {
    // Large enough for some of the movie to be written before a write fails, unlike the 600 bytes
    // of the test above.
    FileSizeLimit limit(200000);
    // The owner goes (a window closed) the moment the recording is seen to end, while the writer
    // may still be keeping what it wrote and reporting the failure.
    ASSERT_TRUE(returnsWithin(std::chrono::seconds(60), [path, reports] {
      auto recorder = std::make_unique<AVFRecorderWrapper>();
      ASSERT_TRUE(recorder->setup(path, 32, 32, "h264", 30));
      recorder->setCompletionHandler([reports](bool success, const std::string &) {
        reports->success = success;
        if (++reports->count == 1) reports->first.set_value();
      });
      ASSERT_TRUE(recordNoiseUntilRefused(*recorder));
      // Destroys the recorder without a stop, possibly while the failure is still being reported.
      // The handler owns its reports through a shared pointer, so it stays valid either way.
      recorder.reset();
      AVFRecorder::waitForFinishes();
    })) << "deleting the recorder hangs";
  }
  EXPECT_EQ(reports->count, 1);
  EXPECT_FALSE(reports->success);
  // What was written may be kept under the take's own name, or nothing may be left; both pass.
  for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path(), path) << "no part left";
}

TEST(AVFRecorderWrapper, AudioNeedsTheVideoSetupAndGivesAnAacTrack) {
  TempFolder folder;
  std::string path = folder.path() + "/sound.mov";
  AVFRecorderWrapper recorder;
  EXPECT_FALSE(recorder.setupAudio(48000, 2));
  ASSERT_TRUE(recorder.setup(path, 32, 32, "h264", 30));
  ASSERT_TRUE(recorder.setupAudio(48000, 2));
  EXPECT_FALSE(recorder.addAudioBuffer(std::vector<float>(1024, 0.1f))) << "not recording yet";
  ASSERT_TRUE(recorder.start());
  EXPECT_FALSE(recorder.addAudioBuffer({}));
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(recorder.addFrame(flatFrame(32, 32, 4, 80)));
    // 3200 interleaved samples are 1600 per channel, which at 48000 a second is 1/30 s, one
    // frame's worth.
    EXPECT_TRUE(recorder.addAudioBuffer(std::vector<float>(3200, 0.1f)));
  }
  EXPECT_TRUE(stopAndWait(recorder));
  ProbedMovie movie = probeMovie(path);
  EXPECT_EQ(movie.audioCodec, AV_CODEC_ID_AAC);
  EXPECT_EQ(movie.audioChannels, 2);
}

TEST(AVFRecorderWrapper, ATakeKilledMidwayIsFoundThroughTheAppsDataAtTheNextStart) {
  // A child process records and is killed mid-take, a fragment of it whole: its notes are where
  // the start looks.
  TempFolder folder;
  std::string path = folder.path() + "/Recording.mov";
  std::string notes = ConfigService::getService()->appDataFolder("/takes");
  // Only the calling thread exists in the child after a fork, so the recorder is built on the
  // child's side, where its own threads can start.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FakeClockRecorder fake;
    // _exit skips the exit handlers and static destructors copied from the test process, which
    // must run only in the parent.
    if (!fake.recorder.setup(path, 64, 32, "h264", 30) || !fake.recorder.start()) _exit(2);
    // Ten seconds of noise, which the encoder cannot shrink: fragments as large as a full-size
    // picture's.
    std::minstd_rand random(1);
    ofPixels noise = flatFrame(64, 32, 4, 0);
    for (int i = 0; i < 300; ++i) {
      for (size_t b = 0; b < noise.size(); ++b) noise.getData()[b] = uint8_t(random());
      fake.recorder.addFrame(noise);
      fake.advance(1.0 / 30);
    }
    // Keeps the take open until the parent kills the process; leaving this block would destroy the
    // recorder and end the take in an orderly way.
    pause();
    _exit(0);
  }
  std::string part;
  // Waits for both things recovery needs: a media data box in the file being written, and
  // something in the notes folder. The file's name is picked up from the folder on the way.
  bool midway = waitUntil([&] {
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path(), ec)) part = entry.path().string();
    std::vector<MovieBox> boxes = part.empty() ? std::vector<MovieBox>() : readTopLevelBoxes(part);
    bool wholeFragment = std::any_of(boxes.begin(), boxes.end(), [](const MovieBox &box) { return box.type == "mdat"; });
    return wholeFragment && !std::filesystem::is_empty(notes, ec);
  });
  // Done before the result is asserted, so the child does not outlive a failed test. Waiting for
  // it also makes sure nothing more is written when the file is read.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(midway) << "the child records";
  // Read before recovery, so the recovered movie can be compared byte for byte with what the
  // killed process left.
  std::string written = folder.read(std::filesystem::path(part).filename().string());

  AVFRecorderWrapper::recoverLeftTakes();
  EXPECT_FALSE(std::filesystem::exists(part));
  EXPECT_EQ(folder.read("Recording.mov"), written) << "the part, under the take's name";
  // With an error code, a notes folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto &entry : std::filesystem::directory_iterator(notes, ec))
    EXPECT_NE(entry.path().extension(), ".json") << "the note is gone";
}

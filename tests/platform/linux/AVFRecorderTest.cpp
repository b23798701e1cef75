#include "platform/linux/AVFRecorder.h"
#include "platform/linux/MovieBoxes.h"
#include "platform/linux/TakeNote.h"
#include "support/FileSizeLimit.h"
#include "support/InjectedFaults.h"
#include "support/PermissionsEnforced.h"
#include "support/ProbeMovie.h"
#include "support/TempFolder.h"
#include "support/TestMovie.h"
#include "support/WaitUntil.h"

#include <array>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace fs = std::filesystem;

namespace {

AVFVideoSettings settingsFor(int width, int height, AVFVideoCodec codec = AVFVideoCodec::H264, float fps = 30) {
  AVFVideoSettings settings;
  settings.codec = codec;
  settings.width = width;
  settings.height = height;
  settings.averageBitRate = std::clamp<int64_t>(int64_t(width) * height * 4, 1000000, 4000000);
  settings.expectedSourceFrameRate = fps;
  return settings;
}

// Sets up an H.264 track of the writer's size and starts it.
bool startH264(AVFRecorder &recorder, int width, int height) {
  return recorder.setupVideoInput(settingsFor(width, height), nullptr) && recorder.startRecording(nullptr);
}

AVFPixelBuffer flatBuffer(int width, int height, std::array<uint8_t, 3> rgb) {
  AVFPixelBuffer buffer;
  buffer.width = width;
  buffer.height = height;
  buffer.bytesPerRow = width * 4;
  buffer.format = AVFPixelFormat::RGBA;
  buffer.data.resize(size_t(buffer.bytesPerRow) * height);
  for (size_t i = 0; i < buffer.data.size(); i += 4) {
    buffer.data[i] = rgb[0];
    buffer.data[i + 1] = rgb[1];
    buffer.data[i + 2] = rgb[2];
    buffer.data[i + 3] = 255;
  }
  return buffer;
}

// One colour as I420 planes in BT.709's video range.
AVFPixelBuffer flatI420(int width, int height, std::array<uint8_t, 3> rgb) {
  double y = (0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]) / 255.0;
  auto level = [](double v) { return uint8_t(std::lround(v)); };
  AVFPixelBuffer buffer;
  buffer.width = width;
  buffer.height = height;
  buffer.bytesPerRow = width;
  buffer.format = AVFPixelFormat::I420;
  size_t pixels = size_t(width) * height;
  buffer.data.assign(pixels, level(16 + 219 * y));
  buffer.data.resize(pixels * 5 / 4, level(128 + 224 * (rgb[2] / 255.0 - y) / 1.8556));
  buffer.data.resize(pixels * 3 / 2, level(128 + 224 * (rgb[0] / 255.0 - y) / 1.5748));
  return buffer;
}

// Noise, which the encoder cannot shrink, around a centre of one colour.
AVFPixelBuffer noisyBuffer(int width, int height, std::array<uint8_t, 3> centre, unsigned seed) {
  AVFPixelBuffer buffer = flatBuffer(width, height, centre);
  std::minstd_rand random(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (std::abs(x - width / 2) > 16 || std::abs(y - height / 2) > 16)
        for (int c = 0; c < 3; ++c) buffer.data[(size_t(y) * width + x) * 4 + c] = uint8_t(random());
  return buffer;
}

std::array<uint8_t, 3> colourOfFrame(int i) {
  return {uint8_t(40 + 2 * i), uint8_t(220 - 2 * i), uint8_t(30 + (i * 5) % 180)};
}

// The completion's outcome: an empty text for success, else the error's code and text.
struct Outcome {
  bool success = false;
  int code = 0;
  std::string text;
  std::thread::id thread;
};

std::future<Outcome> finish(AVFRecorder &recorder) {
  auto promise = std::make_shared<std::promise<Outcome>>();
  recorder.finishRecording([promise](const AVFRecorderError *error) {
    Outcome outcome;
    outcome.success = error == nullptr;
    if (error) {
      outcome.code = error->code;
      outcome.text = error->localizedDescription;
    }
    outcome.thread = std::this_thread::get_id();
    promise->set_value(outcome);
  });
  return promise->get_future();
}

// Sets up a track for noise at a bit rate that keeps it noise, in fragments of ten, whose
// failure handler hands over how a recording that fails ends; none when the setup fails.
std::future<Outcome> setUpNoisyTake(AVFRecorder &recorder) {
  AVFVideoSettings settings = settingsFor(160, 120);
  settings.averageBitRate = 20000000;
  settings.maxKeyFrameInterval = 10;
  if (!recorder.setupVideoInput(settings, nullptr)) return {};
  auto ended = std::make_shared<std::promise<Outcome>>();
  recorder.setFailureHandler([ended](const AVFRecorderError *error) {
    ended->set_value({false, error->code, error->localizedDescription, std::this_thread::get_id()});
  });
  return ended->get_future();
}

std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// 90 frames of 1280x720 at 30 fps, optionally with 48 kHz stereo audio, into a .mov file.
void recordAcceptanceMovie(const std::string &path, bool withAudio) {
  AVFRecorder recorder(path, 1280, 720, 30);
  ASSERT_TRUE(recorder.setupVideoInput(settingsFor(1280, 720), nullptr));
  if (withAudio) ASSERT_TRUE(recorder.setupAudioInput(48000, 2, nullptr));
  ASSERT_TRUE(recorder.startRecording(nullptr));
  std::vector<float> audio(1600 * 2);
  for (int i = 0; i < 90; ++i) {
    AVFPixelBuffer buffer = flatBuffer(1280, 720, colourOfFrame(i));
    int64_t timestamp = int64_t(i) * 1000000 / 30;
    ASSERT_TRUE(recorder.addPixelBuffer(&buffer, timestamp));
    if (withAudio) {
      for (size_t s = 0; s < audio.size(); ++s) audio[s] = 0.3f * std::sin(float(i * 1600 + s / 2) * 0.0576f);
      ASSERT_TRUE(recorder.addAudioSamples(audio.data(), 1600, timestamp));
    }
  }
  Outcome outcome = finish(recorder).get();
  ASSERT_TRUE(outcome.success) << outcome.text;
  EXPECT_NE(outcome.thread, std::this_thread::get_id());
}

// The top-level box types of a movie file, in order.
std::vector<std::string> boxTypes(const std::string &path) {
  std::vector<std::string> types;
  for (const MovieBox &box : readTopLevelBoxes(path)) types.push_back(box.type);
  return types;
}

// Records frames of colourOfFrame over the target in fragments of ten, a key frame each; false
// when the writer refuses any of it. Noisy: in noise around the centre, which the encoder cannot
// shrink, so that each fragment is as large as a full-size picture's.
bool recordTake(AVFRecorder &recorder, int frames, bool noisy = false) {
  AVFVideoSettings settings = settingsFor(160, 120);
  settings.maxKeyFrameInterval = 10;
  if (noisy) settings.averageBitRate = 20000000;
  if (!recorder.setupVideoInput(settings, nullptr) || !recorder.startRecording(nullptr)) return false;
  for (int i = 0; i < frames; ++i) {
    AVFPixelBuffer buffer = noisy ? noisyBuffer(160, 120, colourOfFrame(i), unsigned(i)) : flatBuffer(160, 120, colourOfFrame(i));
    if (!recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30)) return false;
  }
  return true;
}

// Whether the movie holds every one of the frames recordTake gave it, in order.
bool holdsEveryFrame(const ProbedMovie &movie, int frames) {
  if (movie.centreColours.size() != size_t(frames)) return false;
  for (int i = 0; i < frames; ++i)
    for (int ch = 0; ch < 3; ++ch)
      if (std::abs(movie.centreColours[i][ch] - colourOfFrame(i)[ch]) > 8) return false;
  return true;
}

// Whether every frame the movie shows is one of the first frames recordTake gave it, none twice,
// and it shows some: a fragment cut short holds samples in the encoder's order, not the take's.
bool showsOnlyFramesOfTheTake(const ProbedMovie &movie, int firstFrames) {
  std::vector<bool> shown(size_t(firstFrames), false);
  for (const std::array<int, 3> &colour : movie.centreColours) {
    bool found = false;
    for (int i = 0; i < firstFrames && !found; ++i) {
      found = !shown[size_t(i)] && std::abs(colour[0] - colourOfFrame(i)[0]) <= 8 &&
              std::abs(colour[1] - colourOfFrame(i)[1]) <= 8 && std::abs(colour[2] - colourOfFrame(i)[2]) <= 8;
      if (found) shown[size_t(i)] = true;
    }
    if (!found) return false;
  }
  return !movie.centreColours.empty();
}

// The wait status of a child process, which is killed if it has not ended within a generous bound.
int waitForChild(pid_t child) {
  int status = 0;
  if (!waitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, 120)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  return status;
}

// The files of a folder whose names end so.
std::vector<std::string> filesEndingIn(const std::string &folder, const std::string &ending) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().string();
    if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      files.push_back(name);
  }
  return files;
}

// Where the movie's whole fragments end, as the recovery reads it.
uint64_t endOfWholeFragments(const std::string &path) {
  std::string why;
  PartEnds ends;
  readPartContents(path, why, &ends);
  return ends.wholeFragments;
}

size_t wholeFragments(const std::string &path) {
  std::vector<std::string> types = boxTypes(path);
  return size_t(std::count(types.begin(), types.end(), "mdat"));
}

// A child process that records noisy frames of colourOfFrame over the target in fragments of
// ten, keeping notes in the folder, and goes on running mid-take; returned once its part holds
// five whole fragments (-1 when it does not come to that).
pid_t recordingChild(const std::string &path, const std::string &notes) {
  pid_t child = fork();
  if (child == 0) {
    AVFRecorder recorder(path, 160, 120, 30);
    recorder.keepNotesIn(notes);
    if (!recordTake(recorder, 90, true)) _exit(2);
    pause();
    _exit(0);
  }
  std::string folder = fs::path(path).parent_path().string();
  bool midway = waitUntil([&] {
    std::vector<std::string> parts = filesEndingIn(folder, ".part");
    return parts.size() == 1 && wholeFragments(parts[0]) >= 5;
  });
  if (!midway) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

// Whether every thread of the process sleeps: it has nothing left to do until it is woken.
bool sleeps(pid_t process) {
  std::error_code ec;
  int threads = 0;
  for (const auto &task : fs::directory_iterator("/proc/" + std::to_string(process) + "/task", ec)) {
    std::string stat = readFile(task.path().string() + "/stat");
    size_t name = stat.rfind(')');
    if (name == std::string::npos || stat.compare(name, 3, ") S") != 0) return false;
    ++threads;
  }
  return !ec && threads > 0;
}

// A child process that records frames of colourOfFrame over the target, keeping notes in the
// folder, and then waits mid-take.
pid_t childRecordingAtRest(const std::string &path, const std::string &notes, int frames) {
  pid_t child = fork();
  if (child == 0) {
    AVFRecorder recorder(path, 160, 120, 30);
    recorder.keepNotesIn(notes);
    if (!recordTake(recorder, frames)) _exit(2);
    pause();
    _exit(0);
  }
  return child;
}

void killChild(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// Whether the movie's whole fragments hold the first frames recordTake gave it, in order, five
// at least, as a player reads them up to the fragment the kill cut short.
bool holdsTheFramesOfItsWholeFragments(const std::string &path) {
  std::vector<MovieBox> boxes = readTopLevelBoxes(path);
  if (boxes.empty()) return false;
  TempFolder folder;
  std::string whole = folder.path() + "/whole.mov";
  std::error_code ec;
  fs::copy_file(path, whole, ec);
  fs::resize_file(whole, boxes.back().offset + boxes.back().size, ec);
  ProbedMovie movie = probeMovie(whole);
  return !ec && movie.centreColours.size() >= 5 && holdsEveryFrame(movie, int(movie.centreColours.size()));
}

// What the next start logs as it recovers the takes of the notes in the folder.
std::string recoverAtStart(const std::string &notes) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  TakeNote::recoverLeftTakes(notes);
  std::string log = testing::internal::GetCapturedStderr();
  return testing::internal::GetCapturedStdout() + log;
}

// A take whose recording child process was killed midway, as the kill left its part and note;
// taken: false when the child did not record so far.
struct KilledTake {
  TempFolder folder, notes;
  std::string path = folder.path() + "/take.mov";
  std::string part, note;        // the paths
  std::string written, noted;    // their bytes as the kill left them
  bool taken = false;

  KilledTake() {
    pid_t child = recordingChild(path, notes.path());
    if (child <= 0) return;
    killChild(child);
    std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
    std::vector<std::string> notesLeft = filesEndingIn(notes.path(), ".json");
    if (parts.size() != 1 || notesLeft.size() != 1) return;
    part = parts[0];
    note = notesLeft[0];
    written = readFile(part);
    noted = readFile(note);
    taken = true;
  }
  // The part's whole top-level boxes of the type, in order, as the kill left them.
  std::vector<MovieBox> boxesOf(const std::string &type) const {
    std::vector<MovieBox> found;
    for (const MovieBox &box : readTopLevelBoxes(part))
      if (box.type == type) found.push_back(box);
    return found;
  }
  // The part, holding these bytes, and its note as the kill left them, and no take under its name.
  void putBack(const std::string &bytes) const {
    fs::remove(path);
    std::ofstream(part, std::ios::binary) << bytes;
    std::ofstream(note, std::ios::binary) << noted;
  }
};

} // namespace

TEST(AVFRecorderTest, WritesQuickTimeH264WithTheFramesAsGiven) {
  TempFolder folder;
  std::string path = folder.path() + "/movies/Recording_test.mov";  // the folder does not exist yet
  recordAcceptanceMovie(path, false);

  ProbedMovie movie = probeMovie(path);
  ASSERT_TRUE(movie.opened);
  EXPECT_EQ(movie.majorBrand, "qt  ");
  EXPECT_EQ(movie.videoCodec, AV_CODEC_ID_H264);
  EXPECT_EQ(movie.width, 1280);
  EXPECT_EQ(movie.height, 720);
  EXPECT_NEAR(movie.duration, 3.0, 0.05);
  EXPECT_EQ(movie.audioCodec, AV_CODEC_ID_NONE);
  ASSERT_EQ(movie.centreColours.size(), 90u);
  for (int i = 0; i < 90; ++i) {
    auto expected = colourOfFrame(i);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(movie.centreColours[i][c], expected[c], 6) << "frame " << i << " channel " << c;
  }
  // Nothing is left beside the movie.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() + "/movies"), fs::directory_iterator()), 1);
}

TEST(AVFRecorderTest, WritesAnAacTrackFromInterleavedSamples) {
  TempFolder folder;
  std::string path = folder.path() + "/with-audio.mov";
  recordAcceptanceMovie(path, true);

  ProbedMovie movie = probeMovie(path);
  ASSERT_TRUE(movie.opened);
  EXPECT_EQ(movie.videoCodec, AV_CODEC_ID_H264);
  EXPECT_EQ(movie.centreColours.size(), 90u);
  EXPECT_EQ(movie.audioCodec, AV_CODEC_ID_AAC);
  EXPECT_EQ(movie.audioChannels, 2);
  EXPECT_EQ(movie.audioSampleRate, 48000);
  EXPECT_NEAR(movie.duration, 3.0, 0.1);
}

TEST(AVFRecorderTest, OtherNamesGetMpeg4AndEveryCodecWritesAPlayableMovie) {
  struct Case {
    AVFVideoCodec codec;
    const char *name;
    AVCodecID expected;
    const char *brand;
  };
  for (Case c : {Case{AVFVideoCodec::H264, "clip.mp4", AV_CODEC_ID_H264, "isom"},
                 Case{AVFVideoCodec::HEVC, "clip.mp4", AV_CODEC_ID_HEVC, "isom"},
                 Case{AVFVideoCodec::ProRes422, "clip.mov", AV_CODEC_ID_PRORES, "qt  "},
                 Case{AVFVideoCodec::ProRes4444, "clip.mov", AV_CODEC_ID_PRORES, "qt  "}}) {
    TempFolder folder;
    std::string path = folder.path() + "/" + c.name;
    AVFRecorder recorder(path, 64, 48, 30);
    ASSERT_TRUE(recorder.setupVideoInput(settingsFor(64, 48, c.codec), nullptr)) << c.name;
    ASSERT_TRUE(recorder.startRecording(nullptr));
    for (int i = 0; i < 6; ++i) {
      AVFPixelBuffer buffer = flatBuffer(64, 48, colourOfFrame(i * 10));
      ASSERT_TRUE(recorder.addPixelBuffer(&buffer, i * 33333));
    }
    ASSERT_TRUE(finish(recorder).get().success);
    ProbedMovie movie = probeMovie(path);
    EXPECT_EQ(movie.videoCodec, c.expected) << int(c.codec);
    EXPECT_EQ(movie.majorBrand, c.brand) << int(c.codec);
    ASSERT_EQ(movie.centreColours.size(), 6u) << int(c.codec);
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(movie.centreColours[5][ch], colourOfFrame(50)[ch], 8) << int(c.codec);
  }
}

TEST(AVFRecorderTest, AFinishedTakeIsAStandardMovieWithEveryFrame) {
  // Written in fragments, a key frame each third of a second (every frame for ProRes).
  struct Case {
    AVFVideoCodec codec;
    const char *name;
  };
  for (Case c : {Case{AVFVideoCodec::H264, "take.mp4"}, Case{AVFVideoCodec::ProRes422, "take.mov"}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string path = folder.path() + "/" + c.name;
    AVFRecorder recorder(path, 160, 120, 30);
    AVFVideoSettings settings = settingsFor(160, 120, c.codec);
    settings.maxKeyFrameInterval = 10;
    ASSERT_TRUE(recorder.setupVideoInput(settings, nullptr));
    ASSERT_TRUE(recorder.startRecording(nullptr));
    for (int i = 0; i < 90; ++i) {
      AVFPixelBuffer buffer = flatBuffer(160, 120, colourOfFrame(i));
      ASSERT_TRUE(recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30));
    }
    Outcome outcome = finish(recorder).get();
    ASSERT_TRUE(outcome.success) << outcome.text;

    std::vector<std::string> types;
    uint64_t end = 0;
    for (const MovieBox &box : readTopLevelBoxes(path)) {
      types.push_back(box.type);
      end = box.offset + box.size;
    }
    EXPECT_EQ(end, fs::file_size(path)) << "every byte in a whole box";
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), "ftyp");
    EXPECT_EQ(std::count(types.begin(), types.end(), "moov"), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), "mdat"), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), "moof"), 0) << "no fragment left";
    ProbedMovie movie = probeMovie(path);
    ASSERT_EQ(movie.centreColours.size(), 90u);
    for (int i = 0; i < 90; ++i)
      for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(movie.centreColours[i][ch], colourOfFrame(i)[ch], 8) << "frame " << i;
    ASSERT_EQ(movie.pts.size(), 90u);
    EXPECT_NEAR(movie.duration, 3.0, 0.05);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no part left";
  }
}

TEST(AVFRecorderTest, OddSizesAreCroppedToEvenAndTimestampsForcedUpward) {
  TempFolder folder;
  std::string path = folder.path() + "/odd.mov";
  AVFRecorder recorder(path, 101, 75, 30);
  ASSERT_TRUE(recorder.setupVideoInput(settingsFor(101, 75), nullptr));
  ASSERT_TRUE(recorder.startRecording(nullptr));
  // Equal and falling timestamps, as a stalled clock could hand them over.
  for (int64_t timestamp : {0, 0, 0, 20000, 10000, 40000}) {
    AVFPixelBuffer buffer = flatBuffer(101, 75, {200, 100, 50});
    ASSERT_TRUE(recorder.addPixelBuffer(&buffer, timestamp));
  }
  ASSERT_TRUE(finish(recorder).get().success);
  ProbedMovie movie = probeMovie(path);
  EXPECT_EQ(movie.width, 100);
  EXPECT_EQ(movie.height, 74);
  ASSERT_EQ(movie.pts.size(), 6u);
  for (size_t i = 1; i < movie.pts.size(); ++i) EXPECT_GT(movie.pts[i], movie.pts[i - 1]);
}

TEST(AVFRecorderTest, AnExistingFileIsReplacedOnlyByACompleteMovie) {
  TempFolder folder;
  std::string path = folder.write("Recording.mov", "the earlier recording");

  // A setup that fails leaves the old file alone.
  {
    AVFRecorder recorder(path, 64, 48, 30);
    AVFRecorderError error;
    EXPECT_FALSE(recorder.setupVideoInput(settingsFor(0, 0), &error));
    EXPECT_EQ(error.code, AVFRecorderError::cannotAddVideoInput);
    EXPECT_EQ(error.localizedDescription, "Cannot add video input.");
    EXPECT_FALSE(recorder.startRecording(nullptr));
  }
  EXPECT_EQ(readFile(path), "the earlier recording");

  // While a new recording runs the old file stays; the finish swaps in the new movie.
  {
    AVFRecorder recorder(path, 64, 48, 30);
    ASSERT_TRUE(recorder.setupVideoInput(settingsFor(64, 48), nullptr));
    ASSERT_TRUE(recorder.startRecording(nullptr));
    AVFPixelBuffer buffer = flatBuffer(64, 48, {10, 20, 30});
    ASSERT_TRUE(recorder.addPixelBuffer(&buffer, 0));
    EXPECT_EQ(readFile(path), "the earlier recording");
    ASSERT_TRUE(finish(recorder).get().success);
  }
  EXPECT_EQ(probeMovie(path).centreColours.size(), 1u);
}

TEST(AVFRecorderTest, AFinishThatCannotPlaceTheMovieIsAFailure) {
  TempFolder folder;
  // The target name is taken by a folder with content, so the movie cannot be moved there.
  std::string path = folder.path() + "/taken.mov";
  fs::create_directories(path);
  folder.write("taken.mov/keep.txt", "kept");

  AVFRecorder recorder(path, 64, 48, 30);
  ASSERT_TRUE(recorder.setupVideoInput(settingsFor(64, 48), nullptr));
  ASSERT_TRUE(recorder.startRecording(nullptr));
  AVFPixelBuffer buffer = flatBuffer(64, 48, {10, 20, 30});
  ASSERT_TRUE(recorder.addPixelBuffer(&buffer, 0));
  Outcome outcome = finish(recorder).get();
  EXPECT_FALSE(outcome.success);
  EXPECT_FALSE(outcome.text.empty());
  EXPECT_EQ(recorder.status(), AVFWriterStatus::Failed);
  EXPECT_EQ(readFile(path + "/keep.txt"), "kept");
  // The movie is beside the folder, under a name of its own, and nothing else.
  EXPECT_EQ(probeMovie(folder.path() + "/taken (recovered).mov").centreColours.size(), 1u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
  // A later finish reports failure too.
  EXPECT_EQ(finish(recorder).get().code, AVFRecorderError::notRecording);
}

TEST(AVFRecorderTest, MisuseIsReportedWithTheWritersErrors) {
  TempFolder folder;
  std::string path = folder.path() + "/misuse.mp4";
  AVFRecorder recorder(path, 64, 48, 30);

  AVFRecorderError error;
  EXPECT_FALSE(recorder.setupAudioInput(48000, 2, &error));
  EXPECT_EQ(error.code, AVFRecorderError::videoNotSetUp);
  EXPECT_EQ(error.localizedDescription, "Video must be set up first.");

  error = {};
  EXPECT_FALSE(recorder.startRecording(&error));
  EXPECT_EQ(error.code, AVFRecorderError::invalidStateToStart);

  // Finishing what never started calls back at once, on this thread, with "Not recording.".
  Outcome early = finish(recorder).get();
  EXPECT_FALSE(early.success);
  EXPECT_EQ(early.code, AVFRecorderError::notRecording);
  EXPECT_EQ(early.text, "Not recording.");
  EXPECT_EQ(early.thread, std::this_thread::get_id());

  ASSERT_TRUE(recorder.setupVideoInput(settingsFor(64, 48), nullptr));
  ASSERT_TRUE(recorder.startRecording(nullptr));
  error = {};
  EXPECT_FALSE(recorder.startRecording(&error));
  EXPECT_EQ(error.code, 0);  // the second start fails without an error of its own
  error = {};
  EXPECT_FALSE(recorder.setupAudioInput(48000, 2, &error));
  EXPECT_EQ(error.code, AVFRecorderError::cannotAddAudioInput);

  AVFPixelBuffer buffer = flatBuffer(64, 48, {1, 2, 3});
  AVFPixelBuffer cutShort = flatBuffer(64, 48, {1, 2, 3});
  cutShort.data.resize(cutShort.data.size() - 4);
  EXPECT_FALSE(recorder.addPixelBuffer(nullptr, 0));
  EXPECT_FALSE(recorder.addPixelBuffer(&buffer, AVFRecorder::invalidTimestamp));
  EXPECT_FALSE(recorder.addPixelBuffer(&cutShort, 0));
  float samples[4] = {};
  EXPECT_FALSE(recorder.addAudioSamples(samples, 2, 0));  // no audio track
  ASSERT_TRUE(recorder.addPixelBuffer(&buffer, 0));

  // Finishing twice: the first wins, the second reports an error, the movie is intact.
  std::future<Outcome> first = finish(recorder);
  std::future<Outcome> second = finish(recorder);
  AVFPixelBuffer late = flatBuffer(64, 48, {1, 2, 3});
  EXPECT_FALSE(recorder.addPixelBuffer(&late, 50000));  // after the finish was asked for
  EXPECT_TRUE(first.get().success);
  EXPECT_FALSE(second.get().success);
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_EQ(recorder.status(), AVFWriterStatus::Completed);
  EXPECT_EQ(probeMovie(path).centreColours.size(), 1u);
}

TEST(AVFRecorderTest, AppendsFromTwoThreadsAndACompletionThatDropsTheRecorder) {
  TempFolder folder;
  std::string path = folder.path() + "/threads.mov";
  auto recorder = std::make_shared<AVFRecorder>(path, 128, 96, 30);
  ASSERT_TRUE(recorder->setupVideoInput(settingsFor(128, 96), nullptr));
  ASSERT_TRUE(recorder->setupAudioInput(44100, 1, nullptr));
  ASSERT_TRUE(recorder->startRecording(nullptr));
  // Two thirds of a second of each, side by side: 10 ms blocks of sound, 30 frames a second.
  std::thread audio([&] {
    std::vector<float> block(441, 0.1f);
    for (int64_t i = 0; i < 67; ++i) recorder->addAudioSamples(block.data(), 441, i * 10000);
  });
  for (int i = 0; i < 20; ++i) {
    AVFPixelBuffer buffer = flatBuffer(128, 96, colourOfFrame(i));
    recorder->addPixelBuffer(&buffer, i * 33333);
  }
  audio.join();
  // The owner lets go of the recorder in the completion, on the writer's own thread.
  std::promise<bool> finished;
  auto holder = recorder;
  recorder->finishRecording([&finished, holder](const AVFRecorderError *error) mutable {
    holder.reset();
    finished.set_value(error == nullptr);
  });
  recorder.reset();
  EXPECT_TRUE(finished.get_future().get());
  ProbedMovie movie = probeMovie(path);
  EXPECT_EQ(movie.centreColours.size(), 20u);
  EXPECT_EQ(movie.audioCodec, AV_CODEC_ID_AAC);
  EXPECT_EQ(movie.audioChannels, 1);
}

TEST(AVFRecorderTest, DestroyingARecordingRecorderFinishesTheMovie) {
  TempFolder folder;
  std::string path = folder.path() + "/dropped.mov";
  {
    AVFRecorder recorder(path, 64, 48, 30);
    ASSERT_TRUE(startH264(recorder, 64, 48));
    for (int i = 0; i < 3; ++i) {
      AVFPixelBuffer buffer = flatBuffer(64, 48, {1, 2, 3});
      ASSERT_TRUE(recorder.addPixelBuffer(&buffer, i * 33333));
    }
  }
  EXPECT_EQ(probeMovie(path).centreColours.size(), 3u);
}

TEST(AVFRecorderTest, OneBufferRefilledWhileFramesAreQueuedRecordsEveryFrameInOrder) {
  TempFolder folder;
  std::string path = folder.path() + "/queued.mov";
  AVFRecorder recorder(path, 320, 180, 30);
  ASSERT_TRUE(startH264(recorder, 320, 180));
  // One buffer filled again for every frame, as the recorder's owner does, while the worker
  // still converts earlier ones; every third frame larger than the movie, to be scaled.
  AVFPixelBuffer buffer;
  buffer.format = AVFPixelFormat::RGBA;
  for (int i = 0; i < 60; ++i) {
    int scale = i % 3 == 0 ? 3 : 1;
    AVFPixelBuffer frame = flatBuffer(320 * scale, 180 * scale, colourOfFrame(i));
    buffer.width = frame.width;
    buffer.height = frame.height;
    buffer.bytesPerRow = frame.bytesPerRow;
    buffer.data.resize(frame.data.size());
    std::copy(frame.data.begin(), frame.data.end(), buffer.data.begin());
    ASSERT_TRUE(recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30)) << i;
  }
  // The finish is asked for at once: it waits for every frame still queued.
  ASSERT_TRUE(finish(recorder).get().success);
  ProbedMovie movie = probeMovie(path);
  EXPECT_EQ(movie.width, 320);
  ASSERT_EQ(movie.centreColours.size(), 60u);
  for (int i = 0; i < 60; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(movie.centreColours[i][c], colourOfFrame(i)[c], 6) << "frame " << i;
}

TEST(AVFRecorderTest, I420PicturesOfTheMoviesSizeOrScaledKeepTheirColours) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    TempFolder folder;
    std::string path = folder.path() + "/planes.mov";
    AVFRecorder recorder(path, 64, 48, 30);
    ASSERT_TRUE(startH264(recorder, 64, 48));
    for (int i = 0; i < 6; ++i) {
      AVFPixelBuffer buffer = flatI420(64 * scale, 48 * scale, colourOfFrame(i * 10));
      ASSERT_TRUE(recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30));
    }
    AVFPixelBuffer odd = flatI420(63, 48, colourOfFrame(0));
    EXPECT_FALSE(recorder.addPixelBuffer(&odd, 1000000)) << "planes of an odd width";
    ASSERT_TRUE(finish(recorder).get().success);
    ProbedMovie movie = probeMovie(path);
    EXPECT_EQ(movie.width, 64);
    ASSERT_EQ(movie.centreColours.size(), 6u);
    for (int i = 0; i < 6; ++i)
      for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(movie.centreColours[i][ch], colourOfFrame(i * 10)[ch], 6) << "frame " << i << " channel " << ch;
  }
}

TEST(AVFRecorderTest, WaitingForFinishesLeavesEveryStoppedMovieInPlace) {
  // As when the program quits: the recordings are stopped, their owners let go of them, and
  // the program waits for the movies before it ends.
  TempFolder folder;
  std::vector<std::string> paths;
  for (int take = 0; take < 2; ++take) {
    paths.push_back(folder.path() + "/take" + std::to_string(take) + ".mov");
    auto recorder = std::make_shared<AVFRecorder>(paths.back(), 640, 360, 30);
    ASSERT_TRUE(startH264(*recorder, 640, 360));
    for (int i = 0; i < 30; ++i) {
      AVFPixelBuffer buffer = flatBuffer(640, 360, colourOfFrame(i));
      ASSERT_TRUE(recorder->addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30));
    }
    recorder->finishRecording([recorder](const AVFRecorderError *) mutable { recorder.reset(); });
  }
  AVFRecorder::waitForFinishes();
  for (const std::string &path : paths) {
    ProbedMovie movie = probeMovie(path);
    EXPECT_EQ(movie.centreColours.size(), 30u) << path;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2) << "no part left";
}

TEST(AVFRecorderTest, ATargetIsWrittenByOneRecorderAtATime) {
  TempFolder folder;
  std::string path = folder.path() + "/Take.mov";
  AVFRecorder first(path, 320, 180, 30);
  ASSERT_TRUE(startH264(first, 320, 180));
  for (int i = 0; i < 30; ++i) {
    AVFPixelBuffer buffer = flatBuffer(320, 180, colourOfFrame(i));
    ASSERT_TRUE(first.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30));
  }
  // The same file, named another way, while the first still writes it.
  AVFRecorder second(folder.path() + "/./Take.mov", 320, 180, 30);
  ASSERT_TRUE(second.setupVideoInput(settingsFor(320, 180), nullptr));
  AVFRecorderError error;
  EXPECT_FALSE(second.startRecording(&error));
  EXPECT_EQ(error.code, AVFRecorderError::outputInUse);
  EXPECT_EQ(error.localizedDescription, "Another recording is still writing Take.mov.");
  for (int i = 0; i < 10; ++i) {
    AVFPixelBuffer buffer = flatBuffer(320, 180, {0, 0, 0});
    second.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30);
  }
  std::future<Outcome> secondDone = finish(second);
  Outcome outcome = finish(first).get();
  EXPECT_TRUE(outcome.success) << outcome.text;
  EXPECT_FALSE(secondDone.get().success);

  ProbedMovie movie = probeMovie(path);
  ASSERT_EQ(movie.centreColours.size(), 30u);
  for (int i = 0; i < 30; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(movie.centreColours[i][c], colourOfFrame(i)[c], 6) << "frame " << i;

  // Once the first movie is in place, another recorder may replace it.
  AVFRecorder third(path, 320, 180, 30);
  ASSERT_TRUE(startH264(third, 320, 180));
  AVFPixelBuffer buffer = flatBuffer(320, 180, {10, 200, 10});
  ASSERT_TRUE(third.addPixelBuffer(&buffer, 0));
  ASSERT_TRUE(finish(third).get().success);
  EXPECT_EQ(probeMovie(path).centreColours.size(), 1u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no part left";
}

TEST(AVFRecorderTest, AWriteThatFailsKeepsTheWholeFragmentsUnderTheChosenName) {
  // The file system fills after a few fragments, among the first one's samples (those before
  // the cut are kept), or inside its first sample (nothing to keep); or the part is deleted
  // during the take (nothing left to keep).
  struct Case {
    rlim_t limit;
    bool partDeleted;
    const char *logged;
  };
  for (Case c : {Case{500000, false, "Kept the"}, Case{100000, false, "Kept the"},
                 Case{2000, false, "Removed the unfinished movie: it held no picture"},
                 Case{500000, true, "Nothing of the unfinished movie is left to keep"}}) {
    SCOPED_TRACE(testing::Message() << c.limit << (c.partDeleted ? ", the part deleted" : ""));
    bool kept = std::string(c.logged) == "Kept the";
    TempFolder folder;
    std::string path = folder.write("Take.mov", "the earlier take");
    AVFRecorder recorder(path, 160, 120, 30);
    std::future<Outcome> failure = setUpNoisyTake(recorder);
    ASSERT_TRUE(failure.valid());
    int accepted = 0;
    testing::internal::CaptureStderr();
    {
      FileSizeLimit limit(c.limit);
      EXPECT_TRUE(recorder.startRecording(nullptr));
      if (c.partDeleted)
        for (const std::string &part : filesEndingIn(folder.path(), ".part")) fs::remove(part);
      for (int i = 0; i < 900; ++i) {
        AVFPixelBuffer buffer = noisyBuffer(160, 120, colourOfFrame(i % 90), unsigned(i));
        if (!recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30)) break;
        ++accepted;
      }
      // The report comes once the movie is kept or removed, before the limit is lifted.
      EXPECT_EQ(failure.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    }
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(failure.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "the end is reported";
    Outcome outcome = failure.get();
    EXPECT_EQ(outcome.code, AVERROR(EFBIG));
    EXPECT_EQ(outcome.text, "File too large");
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(recorder.status(), AVFWriterStatus::Failed);
    EXPECT_LT(accepted, 900) << "frames after the failure are refused";
    EXPECT_NE(log.find("Error appending pixel buffer: File too large"), std::string::npos) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    if (kept) {
      ProbedMovie movie = probeMovie(path);
      ASSERT_TRUE(movie.opened);
      EXPECT_EQ(movie.width, 160);
      EXPECT_GT(movie.centreColours.size(), 0u);
      EXPECT_LT(movie.centreColours.size(), size_t(accepted));
      if (endOfWholeFragments(path) == fs::file_size(path))
        EXPECT_TRUE(holdsEveryFrame(movie, int(movie.centreColours.size())));
      else
        EXPECT_TRUE(showsOnlyFramesOfTheTake(movie, 10)) << movie.centreColours.size() << " frames";
    } else {
      EXPECT_EQ(readFile(path), "the earlier take");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no part left";
    // A finish asked for afterwards finds nothing recording.
    EXPECT_EQ(finish(recorder).get().code, AVFRecorderError::notRecording);
  }
}

TEST(AVFRecorderTest, ATakeWhoseNameCannotBeReplacedIsKeptBesideItAndTheFailureSaysWhere) {
  // A folder takes the take's name while it is recorded; "(recovered)" may be taken as well. The
  // take finishes cleanly, or its write fails (a full disk) after a few whole fragments.
  struct Case {
    const char *name;
    std::vector<std::string> taken;
    bool writeFails;
    const char *kept;
  };
  for (const Case &c : {Case{"a clean finish", {}, false, "take (recovered).mov"},
                        Case{"that name taken too", {"take (recovered).mov"}, false, "take (recovered 2).mov"},
                        Case{"a write that fails", {}, true, "take (recovered).mov"}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder, notes;
    std::string path = folder.path() + "/take.mov";
    for (const std::string &name : c.taken) folder.write(name, "the earlier file");
    AVFRecorder recorder(path, 160, 120, 30);
    recorder.keepNotesIn(notes.path());
    std::future<Outcome> done = setUpNoisyTake(recorder);
    ASSERT_TRUE(done.valid());
    int accepted = 0;
    testing::internal::CaptureStderr();
    {
      std::optional<FileSizeLimit> full;
      if (c.writeFails) full.emplace(500000);
      EXPECT_TRUE(recorder.startRecording(nullptr));
      fs::create_directory(path);
      folder.write("take.mov/inside.txt", "the folder's own");
      for (; accepted < (c.writeFails ? 900 : 90); ++accepted) {
        AVFPixelBuffer buffer = noisyBuffer(160, 120, colourOfFrame(accepted % 90), unsigned(accepted));
        if (!recorder.addPixelBuffer(&buffer, int64_t(accepted) * 1000000 / 30)) break;
      }
      if (!c.writeFails) done = finish(recorder);
      EXPECT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    }
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "the end is reported";
    Outcome outcome = done.get();
    std::string kept = folder.path() + "/" + c.kept;

    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(recorder.status(), AVFWriterStatus::Failed);
    EXPECT_NE(outcome.text.find(path), std::string::npos) << outcome.text;
    EXPECT_NE(outcome.text.find("kept at " + kept), std::string::npos) << outcome.text;
    EXPECT_NE(log.find("Kept the"), std::string::npos) << log;
    EXPECT_NE(log.find(kept), std::string::npos) << log;
    ProbedMovie movie = probeMovie(kept);
    if (c.writeFails) {
      EXPECT_EQ(outcome.code, AVERROR(EFBIG));
      EXPECT_EQ(outcome.text.rfind("File too large", 0), 0u) << outcome.text;
      EXPECT_GT(movie.centreColours.size(), 0u);
      EXPECT_LT(movie.centreColours.size(), size_t(accepted));
      EXPECT_TRUE(holdsEveryFrame(movie, int(movie.centreColours.size())));
    } else {
      EXPECT_TRUE(holdsEveryFrame(movie, 90)) << movie.centreColours.size() << " frames";
      std::vector<std::string> types = boxTypes(kept);
      EXPECT_EQ(std::count(types.begin(), types.end(), "moof"), 0) << "rewritten as a standard movie there";
    }
    EXPECT_EQ(folder.read("take.mov/inside.txt"), "the folder's own");
    for (const std::string &name : c.taken) EXPECT_EQ(folder.read(name), "the earlier file") << name;
    EXPECT_TRUE(filesEndingIn(folder.path(), ".part").empty()) << "no part left";
    EXPECT_TRUE(filesEndingIn(notes.path(), ".json").empty()) << "the note is gone once the take is in place";
  }
}

TEST(AVFRecorderTest, ATakeThatCanGoNowhereStaysWithItsNoteUntilTheNextStartPlacesIt) {
  // The take's folder takes no new name by its finish (made read-only): neither the take's name
  // nor one beside it can be given, so the part stays, noted, for a start that can place it.
  TempFolder folder, notes;
  std::string path = folder.path() + "/take.mov";
  // Permissions bind root only through another id: a root run records as the user "nobody".
  bool root = geteuid() == 0;
  if (root)
    for (const std::string &owned : {folder.path(), notes.path()}) ASSERT_EQ(chown(owned.c_str(), 65534, 65534), 0);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    AVFRecorder recorder(path, 160, 120, 30);
    recorder.keepNotesIn(notes.path());
    if (!recordTake(recorder, 90)) _exit(3);
    chmod(folder.path().c_str(), 0555);
    Outcome outcome = finish(recorder).get();
    bool told = write(report[1], outcome.text.data(), outcome.text.size()) == ssize_t(outcome.text.size());
    _exit(outcome.success || !told ? 4 : 0);
  }
  close(report[1]);
  int status = waitForChild(child);
  std::string text;
  char bytes[512];
  for (ssize_t n; (n = read(report[0], bytes, sizeof bytes)) > 0;) text.append(bytes, size_t(n));
  close(report[0]);
  chmod(folder.path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
  ASSERT_EQ(parts.size(), 1u) << "the take stays in its part";
  EXPECT_EQ(text, "Cannot put the movie under its name, " + path + ": Permission denied. It is kept at " + parts[0] +
                      " until the next start puts it in place.");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(filesEndingIn(notes.path(), ".json").size(), 1u) << "with its note";

  std::string log = recoverAtStart(notes.path());
  EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + path), std::string::npos) << log;
  EXPECT_TRUE(holdsEveryFrame(probeMovie(path), 90));
  EXPECT_TRUE(filesEndingIn(folder.path(), ".part").empty());
  EXPECT_TRUE(filesEndingIn(notes.path(), ".json").empty()) << "the note is gone";
}

TEST(AVFRecorderTest, AProcessKilledAfterStopLeavesTheOldTakeOrEveryNewFrameUnderTheName) {
  // A child process records a new take over an old one and stops; a kill (a force quit, a
  // logout) ends it at a moment of the finish. Once every frame is written the name holds the
  // new take, first fragmented, then as a standard movie.
  using Step = AVFRecorder::FinishStep;
  struct Moment {
    const char *name;
    std::optional<Step> killAt;  // none: at once after the finish is asked for, unless never
    bool never;
    bool oldTakeAllowed;
  };
  const int frames = 90;
  for (Moment m : {Moment{"at Stop", std::nullopt, false, true}, Moment{"placed", Step::Placed, false, false},
                   Moment{"rewriting", Step::Rewriting, false, false},
                   Moment{"rewritten", Step::Rewritten, false, false}, Moment{"never", std::nullopt, true, false}}) {
    SCOPED_TRACE(m.name);
    TempFolder folder;
    std::string path = folder.path() + "/take.mp4";
    {
      AVFRecorder old(path, 160, 120, 30);
      ASSERT_TRUE(startH264(old, 160, 120));
      AVFPixelBuffer buffer = flatBuffer(160, 120, {200, 30, 200});
      ASSERT_TRUE(old.addPixelBuffer(&buffer, 0));
      ASSERT_TRUE(finish(old).get().success);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      AVFRecorder recorder(path, 160, 120, 30);
      recorder.setFinishStepHandler([&](Step reached) {
        if (reached == m.killAt) kill(getpid(), SIGKILL);
      });
      if (!recordTake(recorder, frames)) _exit(2);
      std::future<Outcome> done = finish(recorder);
      if (!m.killAt && !m.never) kill(getpid(), SIGKILL);
      _exit(done.get().success ? 0 : 3);
    }
    int status = waitForChild(child);
    if (m.never)
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    else
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    ProbedMovie movie = probeMovie(path);
    bool oldTake = movie.centreColours.size() == 1 && std::abs(movie.centreColours[0][0] - 200) <= 8 &&
                   std::abs(movie.centreColours[0][1] - 30) <= 8;
    if (m.oldTakeAllowed)
      EXPECT_TRUE(oldTake || holdsEveryFrame(movie, frames)) << movie.centreColours.size() << " frames";
    else
      EXPECT_TRUE(holdsEveryFrame(movie, frames)) << movie.centreColours.size() << " frames, old take: " << oldTake;
    if (m.never) {
      std::vector<std::string> types = boxTypes(path);
      EXPECT_EQ(std::count(types.begin(), types.end(), "moov"), 1);
      EXPECT_EQ(std::count(types.begin(), types.end(), "moof"), 0);
      EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no part left";
    }
  }
}

TEST(AVFRecorderTest, ARewriteThatFailsLeavesTheFragmentedTakeUnderTheName) {
  // The disk fills once the take is in place: the standard copy beside it cannot be written.
  TempFolder folder;
  std::string path = folder.write("take.mp4", "the earlier take");
  AVFRecorder recorder(path, 160, 120, 30);
  std::optional<FileSizeLimit> full;
  recorder.setFinishStepHandler([&](AVFRecorder::FinishStep reached) {
    if (reached == AVFRecorder::FinishStep::Placed) full.emplace(fs::file_size(path) / 2);
  });
  ASSERT_TRUE(recordTake(recorder, 90));
  testing::internal::CaptureStderr();
  Outcome outcome = finish(recorder).get();
  full.reset();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(outcome.success) << "the take is whole under its name: " << outcome.text;
  EXPECT_NE(log.find("Kept the movie fragmented: rewriting it as a standard movie failed: File too large"),
            std::string::npos)
      << log;
  std::vector<std::string> types = boxTypes(path);
  EXPECT_GT(std::count(types.begin(), types.end(), "moof"), 0);
  EXPECT_TRUE(holdsEveryFrame(probeMovie(path), 90));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no part left";
}

TEST(AVFRecorderTest, ATakeKilledMidwayGoesUnderItsNameAtTheNextStart) {
  // A child process records and is killed mid-take; another file may have the take's name by
  // the next start, and the writer's id may belong to another process by then: this one (every
  // run in a container has the same id) or one started later.
  enum class Id { Ended, ThisProcess, ALaterProcess };
  struct Case {
    const char *name;
    std::vector<std::string> taken;
    Id id;
    const char *recovered;
  };
  for (const Case &c : {Case{"the name free", {}, Id::Ended, "take.mov"},
                        Case{"the name taken", {"take.mov"}, Id::Ended, "take (recovered).mov"},
                        Case{"that taken too", {"take.mov", "take (recovered).mov"}, Id::Ended, "take (recovered 2).mov"},
                        Case{"the id this process's", {}, Id::ThisProcess, "take.mov"},
                        Case{"the id a later process's", {}, Id::ALaterProcess, "take.mov"}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder, notes;
    std::string path = folder.path() + "/take.mov";
    pid_t child = recordingChild(path, notes.path());
    ASSERT_GT(child, 0) << "the child records";
    killChild(child);
    std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
    ASSERT_EQ(parts.size(), 1u) << "the take is only a hidden part";
    std::string written = readFile(parts[0]);
    std::vector<std::string> noted = filesEndingIn(notes.path(), ".json");
    ASSERT_EQ(noted.size(), 1u) << "a note of the take in progress";
    pid_t later = 0;
    if (c.id != Id::Ended) {
      if (c.id == Id::ALaterProcess && (later = fork()) == 0) {
        pause();
        _exit(0);
      }
      nlohmann::json note = nlohmann::json::parse(readFile(noted[0]));
      note["pid"] = c.id == Id::ThisProcess ? getpid() : later;
      std::ofstream(noted[0]) << note.dump();
    }
    for (const std::string &name : c.taken) folder.write(name, "the earlier file");

    std::string log = recoverAtStart(notes.path());
    if (later > 0) killChild(later);
    std::string recovered = folder.path() + "/" + c.recovered;
    EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + recovered), std::string::npos) << log;
    EXPECT_TRUE(readFile(recovered) == written) << "every byte of the part";
    EXPECT_TRUE(holdsTheFramesOfItsWholeFragments(recovered));
    for (const std::string &name : c.taken) EXPECT_EQ(folder.read(name), "the earlier file") << name;
    EXPECT_TRUE(filesEndingIn(folder.path(), ".part").empty());
    EXPECT_TRUE(filesEndingIn(notes.path(), ".json").empty()) << "the note is gone";
    EXPECT_EQ(recoverAtStart(notes.path()), "") << "a later start finds nothing";
  }
}

TEST(AVFRecorderTest, ATakeKilledBeforeItsFirstFragmentLeavesNothingAtTheNextStart) {
  // A child process starts a take and is killed in its first frames, before a fragment is whole.
  TempFolder folder, notes;
  std::string path = folder.path() + "/take.mov";
  pid_t child = childRecordingAtRest(path, notes.path(), 5);
  ASSERT_GE(child, 0);
  bool started = waitUntil([&] {
    std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
    std::error_code ec;
    return parts.size() == 1 && fs::file_size(parts[0], ec) > 0 && !ec;
  });
  killChild(child);
  ASSERT_TRUE(started) << "the child starts the take";
  std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
  ASSERT_EQ(parts.size(), 1u);
  ASSERT_EQ(wholeFragments(parts[0]), 0u) << "no fragment reached the disk";
  ASSERT_EQ(filesEndingIn(notes.path(), ".json").size(), 1u) << "a note of the take in progress";

  std::string log = recoverAtStart(notes.path());
  EXPECT_NE(log.find("Nothing of the take " + path + " had reached the disk"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(path)) << "no movie that plays nothing under the take's name";
  EXPECT_TRUE(fs::is_empty(folder.path())) << "no part left";
  EXPECT_TRUE(filesEndingIn(notes.path(), ".json").empty()) << "the note is gone";
  EXPECT_EQ(recoverAtStart(notes.path()), "") << "a later start finds nothing";
}

TEST(AVFRecorderTest, APartCutInsideItsFirstFragmentKeepsThePicturesItHoldsAtTheNextStart) {
  // A child process records and is killed; its part is cut where a kill during the first
  // fragment's write leaves it: among the fragment's samples, inside its first sample, or inside
  // the fragment's own header box. Only a part with a whole sample holds a picture.
  enum class Cut { AmongTheSamples, InsideTheFirstSample, InsideTheHeaderBox };
  struct Case {
    const char *name;
    Cut cut;
    bool kept;
  };
  for (Case c : {Case{"among the samples", Cut::AmongTheSamples, true},
                 Case{"inside the first sample", Cut::InsideTheFirstSample, false},
                 Case{"inside the header box", Cut::InsideTheHeaderBox, false}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder, notes;
    std::string path = folder.path() + "/take.mov";
    pid_t child = recordingChild(path, notes.path());
    ASSERT_GT(child, 0) << "the child records";
    killChild(child);
    std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
    ASSERT_EQ(parts.size(), 1u);
    std::vector<MovieBox> boxes = readTopLevelBoxes(parts[0]);
    auto moof = std::find_if(boxes.begin(), boxes.end(), [](const MovieBox &box) { return box.type == "moof"; });
    ASSERT_TRUE(moof != boxes.end() && moof + 1 != boxes.end() && moof[1].type == "mdat");
    const MovieBox &mdat = moof[1];
    uint64_t at = c.cut == Cut::AmongTheSamples       ? mdat.offset + mdat.size / 2
                  : c.cut == Cut::InsideTheFirstSample ? mdat.offset + 8 + 16
                                                       : moof->offset + moof->size / 2;
    fs::resize_file(parts[0], at);
    std::string written = readFile(parts[0]);

    std::string log = recoverAtStart(notes.path());
    if (c.kept) {
      EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + path), std::string::npos) << log;
      EXPECT_TRUE(readFile(path) == written) << "every byte of the part";
      ProbedMovie movie = probeMovie(path);
      EXPECT_GE(movie.centreColours.size(), 3u);
      EXPECT_TRUE(showsOnlyFramesOfTheTake(movie, 10)) << movie.centreColours.size() << " frames";
    } else {
      EXPECT_NE(log.find("Nothing of the take " + path + " had reached the disk"), std::string::npos) << log;
      EXPECT_FALSE(fs::exists(path)) << "no movie that plays nothing under the take's name";
    }
    EXPECT_TRUE(filesEndingIn(folder.path(), ".part").empty());
    EXPECT_TRUE(filesEndingIn(notes.path(), ".json").empty()) << "the note is gone";
  }
}

TEST(AVFRecorderTest, APartCutAfterItsWholeFragmentsIsPlacedWithThemAtTheNextStart) {
  // A child process records and is killed; its part ends after three whole fragments, in what a
  // kill or a crash leaves there: half of the next fragment's header box, the first bytes of
  // that box's own header, zeros (a crash's unwritten blocks) after it or from inside that box
  // on, the header box alone, or with the first bytes of its samples box's header. None of it is
  // of use to a player, and FFmpeg refuses the movie for it.
  enum class Tail { HalfAHeaderBox, ABoxHeadersFirstBytes, Zeros, ZerosFromInsideAHeaderBox, AHeaderBoxAlone,
                    ASamplesBoxHeadersFirstBytes };
  struct Case {
    const char *name;
    Tail tail;
  };
  KilledTake take;
  ASSERT_TRUE(take.taken) << "the child records";
  std::vector<MovieBox> moofs = take.boxesOf("moof");
  ASSERT_GE(moofs.size(), 5u);
  const MovieBox fourth = moofs[3];
  // As many pictures as the three fragments hold (the encoder makes a key frame where a picture
  // is new, so not always ten).
  int pictures = int(probeMovie(take.folder.write("three.mov", take.written.substr(0, fourth.offset))).centreColours.size());
  ASSERT_GE(pictures, 10);
  for (Case c : {Case{"half a header box", Tail::HalfAHeaderBox},
                 Case{"a box header's first bytes", Tail::ABoxHeadersFirstBytes}, Case{"zeros", Tail::Zeros},
                 Case{"zeros from inside a header box", Tail::ZerosFromInsideAHeaderBox},
                 Case{"a header box alone", Tail::AHeaderBoxAlone},
                 Case{"a samples box header's first bytes", Tail::ASamplesBoxHeadersFirstBytes}}) {
    SCOPED_TRACE(c.name);
    std::string part = take.written;
    uint64_t end = fourth.offset + fourth.size;
    switch (c.tail) {
    case Tail::HalfAHeaderBox: part.resize(fourth.offset + fourth.size / 2); break;
    case Tail::ABoxHeadersFirstBytes: part.resize(fourth.offset + 4); break;
    case Tail::Zeros: part = part.substr(0, fourth.offset) + std::string(4096, '\0'); break;
    case Tail::ZerosFromInsideAHeaderBox:
      std::fill(part.begin() + long(fourth.offset + fourth.size / 2), part.end(), '\0');
      break;
    case Tail::AHeaderBoxAlone: part.resize(end); break;
    case Tail::ASamplesBoxHeadersFirstBytes: part.resize(end + 4); break;
    }
    take.putBack(part);

    std::string log = recoverAtStart(take.notes.path());
    EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + take.path), std::string::npos) << log;
    std::error_code ec;
    EXPECT_EQ(fs::file_size(take.path, ec), fourth.offset) << "the three whole fragments, and nothing after them";
    ProbedMovie movie = probeMovie(take.path);
    EXPECT_TRUE(holdsEveryFrame(movie, pictures)) << "the take opens, with every picture of them: "
                                                   << movie.centreColours.size() << " of " << pictures;
    EXPECT_TRUE(filesEndingIn(take.folder.path(), ".part").empty());
    EXPECT_TRUE(filesEndingIn(take.notes.path(), ".json").empty()) << "the note is gone";
  }
}

TEST(AVFRecorderTest, APartWithGigabytesOfUnwrittenBlocksAfterItsFragmentsIsPlacedWithoutReadingThem) {
  // A power cut on a file system that had set the part's size before its data reached the disk:
  // after the whole fragments come 8 GiB of blocks never written, holes to the file system. The
  // start places the whole fragments; it reads the box headers, and none of the holes.
  KilledTake take;
  ASSERT_TRUE(take.taken) << "the child records";
  uint64_t whole = endOfWholeFragments(take.part);
  ASSERT_GT(whole, 0u);
  std::string fragments = take.written.substr(0, whole);
  take.putBack(fragments);
  fs::resize_file(take.part, whole + (uint64_t(8) << 30));
  std::string log;
  {
    InjectedFaults faults;
    faults.countReads(take.part);
    log = recoverAtStart(take.notes.path());
    EXPECT_LT(faults.reads(), 100) << "the part's box headers, not its unwritten blocks";
  }
  EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + take.path), std::string::npos) << log;
  EXPECT_TRUE(readFile(take.path) == fragments) << "the whole fragments, and nothing after them";
  EXPECT_TRUE(holdsTheFramesOfItsWholeFragments(take.path));
  EXPECT_TRUE(filesEndingIn(take.notes.path(), ".json").empty()) << "the note is gone";
}

TEST(AVFRecorderTest, APartThatGrowsAfterItIsJudgedIsNeitherCutNorPlacedUntilAStartReadsItAsItIs) {
  // The part ends inside its fourth fragment's header box when the start begins to read it; then
  // the rest of the take reaches it (a writer in another PID namespace, which the start cannot
  // see, runs on). What the start judged ends before those bytes, so a trim to it would cut them
  // unread: the part stays, every byte, with its note, and the next start places it with them.
  KilledTake take;
  ASSERT_TRUE(take.taken) << "the child records";
  std::vector<MovieBox> moofs = take.boxesOf("moof");
  ASSERT_GE(moofs.size(), 5u);
  size_t cut = size_t(moofs[3].offset + moofs[3].size / 2);
  take.putBack(take.written.substr(0, cut));
  std::string log;
  {
    InjectedFaults faults;
    faults.beforeRead(take.part, 1, [&] {
      std::ofstream(take.part, std::ios::binary | std::ios::app) << take.written.substr(cut);
    });
    log = recoverAtStart(take.notes.path());
    ASSERT_GE(faults.reads(), 1) << "the start reads the part";
  }
  EXPECT_NE(log.find(take.part + ", the part of the take " + take.path + " that an ended run was writing, changed "
                     "while it was read (" + std::to_string(cut) + " bytes, now " +
                     std::to_string(take.written.size()) + ")"),
            std::string::npos)
      << log;
  EXPECT_TRUE(readFile(take.part) == take.written) << "every byte stays";
  EXPECT_EQ(filesEndingIn(take.notes.path(), ".json").size(), 1u) << "with its note";
  EXPECT_FALSE(fs::exists(take.path));

  log = recoverAtStart(take.notes.path());
  EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + take.path), std::string::npos) << log;
  EXPECT_GT(fs::file_size(take.path), moofs[4].offset) << "with the fragments that came meanwhile";
  EXPECT_TRUE(holdsTheFramesOfItsWholeFragments(take.path));
}

TEST(AVFRecorderTest, AZeroedPageInThePartCostsNoPictureThatAPlayerDecodesFromIt) {
  // A child process records and is killed; a page of its part is then zeroed, as a crash can
  // leave a block in the middle of a file, over the header of its third samples box; or a
  // sector is, over the type of its index. That is no cut end. A player still decodes pictures
  // from the part past the first, and the take keeps them all; none finds the fragments after
  // the second, which stay with their note rather than go as a part with no picture.
  KilledTake take;
  ASSERT_TRUE(take.taken) << "the child records";
  std::vector<MovieBox> boxes = readTopLevelBoxes(take.part), mdats;
  for (const MovieBox &box : boxes)
    if (box.type == "mdat") mdats.push_back(box);
  ASSERT_GE(mdats.size(), 5u);
  ASSERT_EQ(boxes[1].type, "moov");
  ASSERT_LE(boxes[1].offset + 4 + 512, boxes[2].offset) << "a sector inside the index";
  for (bool theIndex : {false, true}) {
    SCOPED_TRACE(theIndex ? "over the index's type" : "over a samples box's header");
    std::string damaged = take.written;
    std::fill_n(damaged.begin() + long(theIndex ? boxes[1].offset + 4 : mdats[2].offset), theIndex ? 512 : 4096, '\0');
    take.putBack(damaged);
    ProbedMovie decoded = probeMovie(take.folder.write("damaged.mov", damaged));

    std::string log = recoverAtStart(take.notes.path());
    if (theIndex) {
      EXPECT_TRUE(decoded.pts.empty());
      EXPECT_NE(log.find("Cannot read " + take.part + ", the part of the take " + take.path +
                         " that an ended run was writing: it holds samples that no player finds"),
                std::string::npos)
          << log;
      EXPECT_TRUE(readFile(take.part) == damaged) << "the part stays as it is";
      EXPECT_EQ(filesEndingIn(take.notes.path(), ".json").size(), 1u) << "with its note";
      continue;
    }
    size_t wholeBefore =
        probeMovie(take.folder.write("before.mov", damaged.substr(0, mdats[1].offset + mdats[1].size))).pts.size();
    ASSERT_GT(decoded.pts.size(), wholeBefore) << "a player decodes pictures past the damage";
    EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + take.path), std::string::npos) << log;
    EXPECT_TRUE(readFile(take.path) == damaged) << "the part as it is";
    ProbedMovie placed = probeMovie(take.path);
    std::multiset<int64_t> shown(placed.pts.begin(), placed.pts.end());
    for (int64_t pts : decoded.pts)
      EXPECT_GE(shown.count(pts), size_t(std::count(decoded.pts.begin(), decoded.pts.end(), pts))) << pts;
  }
}

TEST(AVFRecorderTest, AWriteThatFailsInsideALaterFragmentsHeaderBoxKeepsTheWholeFragmentsBeforeIt) {
  // The file system fills half way into the fourth fragment's header box. Where that box lies is
  // learnt from a first take of the same pictures, which the encoder makes alike byte for byte.
  auto noisyFrame = [](int i) { return noisyBuffer(160, 120, colourOfFrame(i), unsigned(i)); };
  MovieBox fourth;
  {
    TempFolder folder;
    AVFRecorder recorder(folder.path() + "/take.mov", 160, 120, 30);
    ASSERT_TRUE(setUpNoisyTake(recorder).valid());
    ASSERT_TRUE(recorder.startRecording(nullptr));
    for (int i = 0; i < 50; ++i) {
      AVFPixelBuffer buffer = noisyFrame(i);
      ASSERT_TRUE(recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30));
    }
    std::vector<MovieBox> moofs;
    ASSERT_TRUE(waitUntil([&] {
      std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
      moofs.clear();
      for (const MovieBox &box : parts.size() == 1 ? readTopLevelBoxes(parts[0]) : std::vector<MovieBox>())
        if (box.type == "moof") moofs.push_back(box);
      return moofs.size() >= 4;
    }));
    fourth = moofs[3];
  }
  TempFolder folder;
  std::string path = folder.write("take.mov", "the earlier take");
  AVFRecorder recorder(path, 160, 120, 30);
  std::future<Outcome> failure = setUpNoisyTake(recorder);
  ASSERT_TRUE(failure.valid());
  testing::internal::CaptureStderr();
  {
    FileSizeLimit limit(fourth.offset + fourth.size / 2);
    EXPECT_TRUE(recorder.startRecording(nullptr));
    for (int i = 0; i < 90; ++i) {
      AVFPixelBuffer buffer = noisyFrame(i);
      if (!recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30)) break;
    }
    EXPECT_EQ(failure.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  }
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(failure.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "the end is reported";
  EXPECT_EQ(failure.get().code, AVERROR(EFBIG));
  EXPECT_NE(log.find("Kept the"), std::string::npos) << log;
  std::error_code ec;
  EXPECT_EQ(fs::file_size(path, ec), fourth.offset) << "the three whole fragments, and nothing after them";
  EXPECT_TRUE(holdsTheFramesOfItsWholeFragments(path));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no part left";
}

TEST(AVFRecorderTest, ARecordingAtRestHasEveryFragmentItMadeWholeOnTheDisk) {
  // A child process records small pictures, which would sit in a write buffer for long, and
  // comes to rest mid-take; a kill then leaves every fragment it made, and nothing cut.
  TempFolder folder, notes;
  std::string path = folder.path() + "/take.mov";
  pid_t child = childRecordingAtRest(path, notes.path(), 45);
  ASSERT_GE(child, 0);
  std::vector<std::string> parts;
  bool atRest = waitUntil([&] {
    parts = filesEndingIn(folder.path(), ".part");
    return parts.size() == 1 && wholeFragments(parts[0]) >= 2 && sleeps(child);
  });
  std::string written = parts.empty() ? "" : readFile(parts[0]);
  killChild(child);
  ASSERT_TRUE(atRest) << "the child makes two fragments and comes to rest; its part has " << written.size() << " bytes";
  EXPECT_EQ(endOfWholeFragments(parts[0]), written.size()) << "nothing after its whole fragments";

  std::string log = recoverAtStart(notes.path());
  EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + path), std::string::npos) << log;
  EXPECT_TRUE(readFile(path) == written) << "every byte of the part";
  ProbedMovie movie = probeMovie(path);
  EXPECT_GE(movie.centreColours.size(), 2u);
  EXPECT_TRUE(holdsEveryFrame(movie, int(movie.centreColours.size())));
}

TEST(AVFRecorderTest, APartThatCannotBeReadOrRemovedStaysWithItsNote) {
  // At the start after a kill, the part of a take cannot be read (its permissions changed, as an
  // I/O error would), or its folder cannot be searched; at the finish of a write that fails, the
  // part cannot be read, or it holds no picture and its folder was made read-only during the
  // take. Nothing is known of what it holds, or it could not be removed, so it stays for a start
  // that can read or remove it.
  enum class Denied { ThePart, TheFolderSearch, TheFolderWrite };
  struct Case {
    const char *name;
    bool atFinish;
    Denied denied;
    const char *logged;
  };
  for (Case c : {Case{"at the start, the part", false, Denied::ThePart, "Cannot read "},
                 Case{"at the start, its folder", false, Denied::TheFolderSearch, "Cannot look for "},
                 Case{"at the finish, the part", true, Denied::ThePart, "Cannot read "},
                 Case{"at the finish, its folder", true, Denied::TheFolderWrite, "Cannot remove "}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder, notes;
    std::string path = folder.path() + "/take.mov";
    std::string part, log;
    bool pictures = c.denied != Denied::TheFolderWrite;
    if (!c.atFinish) {
      pid_t child = recordingChild(path, notes.path());
      ASSERT_GT(child, 0) << "the child records";
      killChild(child);
      std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
      ASSERT_EQ(parts.size(), 1u);
      part = parts[0];
      const std::string &denied = c.denied == Denied::ThePart ? part : folder.path();
      ASSERT_EQ(chmod(denied.c_str(), c.denied == Denied::ThePart ? 0 : 0600), 0);
      PermissionsEnforced enforced;
      log = recoverAtStart(notes.path());
    } else {
      // In a child process, whose start is another run's; what it logs and the failure it
      // reports come back through a pipe.
      int report[2];
      ASSERT_EQ(pipe(report), 0);
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(report[0]);
        dup2(report[1], STDERR_FILENO);
        PermissionsEnforced enforced;  // on the writer's thread too, started with the recorder
        AVFRecorder recorder(path, 160, 120, 30);
        recorder.keepNotesIn(notes.path());
        std::future<Outcome> failure = setUpNoisyTake(recorder);
        FileSizeLimit full(pictures ? 500000 : 2000);  // after a few fragments, or inside the first sample
        if (!failure.valid() || !recorder.startRecording(nullptr)) _exit(2);
        std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
        if (parts.size() != 1) _exit(3);
        const std::string &denied = c.denied == Denied::ThePart ? parts[0] : folder.path();
        if (chmod(denied.c_str(), c.denied == Denied::ThePart ? 0 : 0555) != 0) _exit(3);
        for (int i = 0; i < 900; ++i) {
          AVFPixelBuffer buffer = noisyBuffer(160, 120, colourOfFrame(i % 90), unsigned(i));
          if (!recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30)) break;
        }
        std::string text = "Reported: " + failure.get().text + "\n";
        _exit(write(report[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 4);
      }
      close(report[1]);
      int status = waitForChild(child);
      char bytes[512];
      for (ssize_t n; (n = read(report[0], bytes, sizeof bytes)) > 0;) log.append(bytes, size_t(n));
      close(report[0]);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
      std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
      ASSERT_EQ(parts.size(), 1u) << log;
      part = parts[0];
      EXPECT_NE(log.find("Reported: File too large. " + std::string(c.logged) + part), std::string::npos) << log;
      EXPECT_EQ(log.find("Removed"), std::string::npos) << log;
    }
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    EXPECT_NE(log.find(c.logged + part), std::string::npos) << log;
    EXPECT_NE(log.find("Permission denied"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(part)) << "the part stays";
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(filesEndingIn(notes.path(), ".json").size(), 1u) << "with its note";

    // A start that can read and remove it handles it.
    ASSERT_EQ(chmod(part.c_str(), 0644), 0);
    log = recoverAtStart(notes.path());
    if (pictures) {
      EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + path), std::string::npos) << log;
      EXPECT_TRUE(holdsTheFramesOfItsWholeFragments(path));
    } else {
      EXPECT_NE(log.find("Nothing of the take " + path + " had reached the disk"), std::string::npos) << log;
      EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_TRUE(filesEndingIn(folder.path(), ".part").empty());
    EXPECT_TRUE(filesEndingIn(notes.path(), ".json").empty()) << "the note is gone";
  }
}

// What a part read at the start, or at the failed finish of a take, meets on a drive that fails
// a read once (a flaky USB drive, a network mount, a sector read again): whichever read fails,
// nothing is known of what the part holds, so it stays, with its note, and is never removed; a
// start that reads it places every picture of its whole fragments.
TEST(AVFRecorderTest, APartWhoseReadFailsOnceAtTheStartStaysWithItsNote) {
  KilledTake take;
  ASSERT_TRUE(take.taken) << "the child records";
  for (int nth = 1; nth <= 12; ++nth) {
    SCOPED_TRACE(testing::Message() << "read " << nth << " fails");
    take.putBack(take.written);
    std::string log;
    {
      InjectedFaults faults;
      faults.failRead(take.part, nth);
      log = recoverAtStart(take.notes.path());
      ASSERT_GE(faults.reads(), nth) << "the start reads that far";
    }
    EXPECT_NE(log.find("Cannot read " + take.part + ", the part of the take " + take.path), std::string::npos) << log;
    EXPECT_NE(log.find("Input/output error"), std::string::npos) << log;
    EXPECT_TRUE(readFile(take.part) == take.written) << "the part stays as it was";
    EXPECT_EQ(filesEndingIn(take.notes.path(), ".json").size(), 1u) << "with its note";

    log = recoverAtStart(take.notes.path());
    EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + take.path), std::string::npos) << log;
    EXPECT_TRUE(readFile(take.path) == take.written) << "every byte of the part";
    EXPECT_TRUE(holdsTheFramesOfItsWholeFragments(take.path));
  }
}

TEST(AVFRecorderTest, APartWhoseReadFailsOnceAtAFailedFinishStaysWithItsNote) {
  for (int nth = 1; nth <= 3; ++nth) {
    SCOPED_TRACE(testing::Message() << "read " << nth << " fails");
    TempFolder folder, notes;
    std::string path = folder.path() + "/take.mov";
    // In a child process, whose start is another run's; what it logs, the failure it reports and
    // the reads of its part come back through a pipe.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      dup2(report[1], STDERR_FILENO);
      AVFRecorder recorder(path, 160, 120, 30);
      recorder.keepNotesIn(notes.path());
      std::future<Outcome> failure = setUpNoisyTake(recorder);
      FileSizeLimit full(500000);  // after a whole fragment
      if (!failure.valid() || !recorder.startRecording(nullptr)) _exit(2);
      std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
      if (parts.size() != 1) _exit(3);
      InjectedFaults faults;
      faults.failRead(parts[0], nth);
      for (int i = 0; i < 900; ++i) {
        AVFPixelBuffer buffer = noisyBuffer(160, 120, colourOfFrame(i % 90), unsigned(i));
        if (!recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30)) break;
      }
      std::string text = "Reported: " + failure.get().text + "\n";
      text += "Reads: " + std::to_string(faults.reads()) + "\n";  // once the finish has read
      _exit(write(report[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 4);
    }
    close(report[1]);
    int status = waitForChild(child);
    std::string log;
    char bytes[512];
    for (ssize_t n; (n = read(report[0], bytes, sizeof bytes)) > 0;) log.append(bytes, size_t(n));
    close(report[0]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
    ASSERT_EQ(parts.size(), 1u) << "the part stays\n" << log;
    size_t reads = log.find("Reads: ");
    ASSERT_NE(reads, std::string::npos) << log;
    EXPECT_GE(std::stoi(log.substr(reads + 7)), nth) << "the finish reads that far";
    EXPECT_NE(log.find("Reported: File too large. Cannot read " + parts[0] +
                       ": Input/output error. It is kept there until a start can read it and put it in place."),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Removed"), std::string::npos) << log;
    EXPECT_EQ(filesEndingIn(notes.path(), ".json").size(), 1u) << "with its note";

    log = recoverAtStart(notes.path());
    EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + path), std::string::npos) << log;
    EXPECT_TRUE(holdsTheFramesOfItsWholeFragments(path));
  }
}

TEST(AVFRecorderTest, ANoteOrItsFolderThatCannotBeReadEndsNoStart) {
  // A read of the note fails, or the listing of the notes folder fails after its entries: each is
  // told of, the start goes on with what it could read, and what it could not stays for a start
  // that can.
  for (bool theNote : {true, false}) {
    SCOPED_TRACE(theNote ? "the note" : "the folder");
    KilledTake take;
    ASSERT_TRUE(take.taken) << "the child records";
    std::string log;
    {
      InjectedFaults faults;
      if (theNote) faults.failRead(take.note, 1);
      else faults.failListing(take.notes.path());
      log = recoverAtStart(take.notes.path());
    }
    if (theNote) {
      EXPECT_NE(log.find("Cannot read the note of a take, " + take.note + ": Input/output error"), std::string::npos)
          << log;
      EXPECT_TRUE(fs::exists(take.part)) << "the part stays";
      EXPECT_TRUE(fs::exists(take.note)) << "with its note";
      log = recoverAtStart(take.notes.path());
    } else {
      EXPECT_NE(log.find("Cannot read the notes of takes in " + take.notes.path() + ": Input/output error"),
                std::string::npos)
          << log;
    }
    EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + take.path), std::string::npos) << log;
    EXPECT_TRUE(holdsTheFramesOfItsWholeFragments(take.path));
    EXPECT_TRUE(filesEndingIn(take.folder.path(), ".part").empty());
    EXPECT_TRUE(filesEndingIn(take.notes.path(), ".json").empty()) << "the note is gone";
  }
}

TEST(AVFRecorderTest, TwoStartsAtOnceRecoverATakeOnceAndLogNothingUntrue) {
  // Two instances start at once after a take was killed midway: one puts the take in place, and
  // the other must not report its part as unreadable, nor its note. The notes folder locks as a
  // local disk does, or as a network file system does (only a file open for writing), or not at
  // all; where it locks otherwise than a local disk, the part is read slowly, so that both starts
  // are judging it at once. Each round starts from the part and note as the kill left them.
  enum class Locks { AsALocalDisk, OnlyAFileOpenForWriting, None };
  struct Case {
    const char *name;
    Locks locks;
    int rounds;
  };
  KilledTake take;
  ASSERT_TRUE(take.taken) << "the child records";
  for (Case c : {Case{"as a local disk", Locks::AsALocalDisk, 10},
                 Case{"only a file open for writing", Locks::OnlyAFileOpenForWriting, 3}, Case{"none", Locks::None, 3}}) {
    for (int round = 0; round < c.rounds; ++round) {
      SCOPED_TRACE(testing::Message() << c.name << ", round " << round);
      take.putBack(take.written);
      TempFolder logs;
      InjectedFaults faults;
      if (c.locks != Locks::AsALocalDisk) {
        faults.failLocks(c.locks == Locks::OnlyAFileOpenForWriting);
        faults.slowReads(take.part, 20);
      }
      int go[2];
      ASSERT_EQ(pipe(go), 0);
      pid_t starts[2];
      for (int i = 0; i < 2; ++i) {
        starts[i] = fork();
        ASSERT_GE(starts[i], 0);
        if (starts[i] == 0) {
          close(go[1]);
          int out = open((logs.path() + "/" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
          char byte;
          if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0 || read(go[0], &byte, 1) != 0)
            _exit(2);
          TakeNote::recoverLeftTakes(take.notes.path());
          _exit(0);
        }
      }
      close(go[0]);
      close(go[1]);  // both go at once
      for (pid_t start : starts) {
        int status = waitForChild(start);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      }
      std::string log = readFile(logs.path() + "/0") + readFile(logs.path() + "/1");
      std::string recovered = "[notice] TakeNote: Recovered the take that an ended run was writing: " + take.path + "\n";
      EXPECT_EQ(log, recovered) << "one start recovers the take, and nothing else is logged";
      EXPECT_TRUE(holdsTheFramesOfItsWholeFragments(take.path));
      EXPECT_TRUE(filesEndingIn(take.folder.path(), ".part").empty());
      EXPECT_TRUE(filesEndingIn(take.notes.path(), ".json").empty()) << "the note is gone";
    }
  }
}

TEST(AVFRecorderTest, ANoteLeftHalfWrittenGoesAtTheNextStartUnlessItsWriterRuns) {
  // A kill during the note's own write leaves its temporary file, named after the writer's id,
  // which is now free, this process's (every run in a container has the same id), or a running
  // process's.
  enum class Id { Ended, ThisProcess, Running };
  struct Case {
    const char *name;
    Id id;
    bool removed;
  };
  for (Case c : {Case{"an ended writer", Id::Ended, true}, Case{"this process's id", Id::ThisProcess, true},
                 Case{"a writer that runs", Id::Running, false}}) {
    SCOPED_TRACE(c.name);
    TempFolder notes;
    pid_t writer = getpid();
    if (c.id != Id::ThisProcess) {
      writer = fork();
      ASSERT_GE(writer, 0);
      if (writer == 0) {
        if (c.id == Id::Running) pause();
        _exit(0);
      }
      if (c.id == Id::Ended) waitpid(writer, nullptr, 0);
    }
    // As the atomic write names it beside the note.
    std::string left = notes.path() + "/" + std::to_string(writer) + "-1.json.tmp-XXXXXX";
    int fd = mkstemp(left.data());
    ASSERT_GE(fd, 0);
    std::string half = "{\"take\": \"/movies/ta";
    ASSERT_EQ(write(fd, half.data(), half.size()), ssize_t(half.size()));
    close(fd);

    recoverAtStart(notes.path());
    bool stays = fs::exists(left);
    if (c.id == Id::Running) killChild(writer);
    EXPECT_EQ(stays, !c.removed) << left;
  }
}

TEST(AVFRecorderTest, ACopyThatAKilledRewriteLeftGoesAtTheNextStartButNeverTheOnlyCopy) {
  // A child process finishes a take and is killed while it rewrites it beside its name; the take
  // under the name may be gone by the next start, or unreadable (then it is not known whole). A
  // copy killed as it was begun holds no picture, and goes whatever the take.
  using Step = AVFRecorder::FinishStep;
  enum class Take { AsLeft, Removed, Unreadable };
  enum class Copy { RemovedBesideTheTake, Placed, RemovedHoldingNoPicture };
  struct Case {
    const char *name;
    Step killAt;
    Take take;
    Copy copy;
  };
  for (Case c : {Case{"rewriting", Step::Rewriting, Take::AsLeft, Copy::RemovedBesideTheTake},
                 Case{"rewritten", Step::Rewritten, Take::AsLeft, Copy::RemovedBesideTheTake},
                 Case{"rewritten, the take removed since", Step::Rewritten, Take::Removed, Copy::Placed},
                 Case{"rewritten, the take unreadable since", Step::Rewritten, Take::Unreadable, Copy::Placed},
                 Case{"rewriting, the take unreadable since", Step::Rewriting, Take::Unreadable,
                      Copy::RemovedHoldingNoPicture}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder, notes;
    std::string path = folder.path() + "/take.mp4";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      AVFRecorder recorder(path, 160, 120, 30);
      recorder.keepNotesIn(notes.path());
      recorder.setFinishStepHandler([&](Step reached) {
        if (reached == c.killAt) kill(getpid(), SIGKILL);
      });
      if (!recordTake(recorder, 90)) _exit(2);
      finish(recorder).get();
      _exit(0);
    }
    int status = waitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    std::vector<std::string> copies = filesEndingIn(folder.path(), ".part");
    ASSERT_EQ(copies.size(), 1u) << "the rewrite's copy beside the take";
    if (c.take == Take::Removed) fs::remove(path);
    if (c.take == Take::Unreadable) ASSERT_EQ(chmod(path.c_str(), 0), 0);

    std::string log;
    {
      PermissionsEnforced enforced;
      log = recoverAtStart(notes.path());
    }
    EXPECT_FALSE(fs::exists(copies[0]));
    std::string recovered = folder.path() + "/take (recovered).mp4";
    if (c.copy == Copy::Placed) {
      std::string standard = c.take == Take::Unreadable ? recovered : path;
      EXPECT_NE(log.find("Recovered the take that an ended run was writing: " + standard), std::string::npos) << log;
      EXPECT_TRUE(holdsEveryFrame(probeMovie(standard), 90));
      std::vector<std::string> types = boxTypes(standard);
      EXPECT_EQ(std::count(types.begin(), types.end(), "moof"), 0) << "the standard movie";
    } else if (c.copy == Copy::RemovedBesideTheTake) {
      EXPECT_NE(log.find("Removed " + copies[0] + ", a copy that an unfinished rewrite left beside the whole take " +
                         path),
                std::string::npos)
          << log;
    } else {
      EXPECT_NE(log.find("Removed " + copies[0] + ", a copy that an unfinished rewrite of the take " + path +
                         " left: it holds no picture"),
                std::string::npos)
          << log;
      EXPECT_FALSE(fs::exists(recovered)) << "no movie that plays nothing";
    }
    chmod(path.c_str(), 0644);
    if (c.take != Take::Removed) EXPECT_TRUE(holdsEveryFrame(probeMovie(path), 90)) << "the take as it was left";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
              c.take == Take::Unreadable && c.copy == Copy::Placed ? 2 : 1)
        << "no part left";
    EXPECT_TRUE(filesEndingIn(notes.path(), ".json").empty()) << "the note is gone";
  }
}

TEST(AVFRecorderTest, AStartLeavesThePartOfAWriterThatRunsAlone) {
  // The take is written by another instance that runs, or by this process.
  for (bool another : {true, false}) {
    SCOPED_TRACE(another ? "another process" : "this process");
    TempFolder folder, notes;
    std::string path = folder.path() + "/take.mov";
    pid_t child = -1;
    std::optional<AVFRecorder> recorder;
    if (another) {
      child = recordingChild(path, notes.path());
      ASSERT_GT(child, 0) << "the child records";
    } else {
      recorder.emplace(path, 160, 120, 30);
      recorder->keepNotesIn(notes.path());
      ASSERT_TRUE(recordTake(*recorder, 90));
    }
    std::vector<std::string> parts = filesEndingIn(folder.path(), ".part");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(recoverAtStart(notes.path()), "");
    EXPECT_TRUE(fs::exists(parts[0])) << "the writer's part";
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(filesEndingIn(notes.path(), ".json").size(), 1u) << "its note";
    if (another) {
      killChild(child);
      recoverAtStart(notes.path());
      EXPECT_TRUE(holdsTheFramesOfItsWholeFragments(path));
    } else {
      ASSERT_TRUE(finish(*recorder).get().success);
      EXPECT_TRUE(holdsEveryFrame(probeMovie(path), 90));
    }
    EXPECT_TRUE(filesEndingIn(folder.path(), ".part").empty());
    EXPECT_TRUE(filesEndingIn(notes.path(), ".json").empty());
  }
}

// Encode rate of the platform movie writer for live-sized H.264 recordings, and the time a
// finished take needs to be in place.
// Prints one line per size: "<w>x<h> h264 fps=<frames per second>", and one per container:
// "finish container=<mp4|mov> seconds=<take length> finish_s=<stop to completion> layout=<standard|fragmented>".
#include "BenchRun.h"
#include "platform/linux/AVFRecorder.h"
#include "platform/linux/MovieBoxes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <random>

namespace {
// A moving gradient with grain, so the encoder has real work as in a live visual.
AVFPixelBuffer makeFrame(int width, int height, int index, std::mt19937 &random) {
  AVFPixelBuffer buffer;
  buffer.width = width;
  buffer.height = height;
  buffer.bytesPerRow = width * 4;
  buffer.format = AVFPixelFormat::BGRA;
  buffer.data.resize(size_t(buffer.bytesPerRow) * height);
  std::uniform_int_distribution<int> grain(0, 6);
  for (int y = 0; y < height; ++y) {
    uint8_t *row = buffer.data.data() + size_t(y) * buffer.bytesPerRow;
    for (int x = 0; x < width; ++x) {
      row[4 * x] = uint8_t((x + index * 8) % 200 + grain(random));
      row[4 * x + 1] = uint8_t((y * 2 + index * 3) % 200 + grain(random));
      row[4 * x + 2] = uint8_t(128 + 100 * std::sin((x + y + index * 16) * 0.01));
      row[4 * x + 3] = 255;
    }
  }
  return buffer;
}

AVFVideoSettings settingsFor(int width, int height) {
  AVFVideoSettings settings;
  settings.width = width;
  settings.height = height;
  settings.averageBitRate = std::clamp<int64_t>(int64_t(width) * height * 4, 1000000, 4000000);
  settings.expectedSourceFrameRate = 60;
  return settings;
}

// Hands the recorder that many frames at 60 a second, copied in as the recorder does.
void addFrames(AVFRecorder &recorder, int width, int height, int frames) {
  std::mt19937 random(7);
  std::vector<AVFPixelBuffer> pictures;
  for (int i = 0; i < 12; ++i) pictures.push_back(makeFrame(width, height, i, random));
  AVFPixelBuffer buffer = pictures[0];
  for (int i = 0; i < frames; ++i) {
    const AVFPixelBuffer &picture = pictures[i % pictures.size()];
    buffer.data.assign(picture.data.begin(), picture.data.end());
    recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 60);
  }
}

// Finishes the recording and waits until the movie is in place; true when it is complete.
bool finish(AVFRecorder &recorder) {
  std::promise<bool> finished;
  recorder.finishRecording([&](const AVFRecorderError *error) { finished.set_value(error == nullptr); });
  return finished.get_future().get();
}

double encodeRate(int width, int height, int frames, const std::string &path) {
  AVFRecorder recorder(path, width, height, 60);
  if (!recorder.setupVideoInput(settingsFor(width, height), nullptr) || !recorder.startRecording(nullptr)) return 0;
  auto start = std::chrono::steady_clock::now();
  addFrames(recorder, width, height, frames);
  finish(recorder);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return frames / seconds;
}

// A 1280x720 take of that length: the time from its stop until the movie is in place, and
// whether it was left as a standard movie (one index, no fragments).
void finishTake(BenchRun &run, const char *container, int seconds) {
  std::string path = run.home + "/finish-bench." + container;
  AVFRecorder recorder(path, 1280, 720, 60);
  if (!recorder.setupVideoInput(settingsFor(1280, 720), nullptr) || !recorder.startRecording(nullptr)) return;
  addFrames(recorder, 1280, 720, seconds * 60);
  auto stop = std::chrono::steady_clock::now();
  bool complete = finish(recorder);
  double finishSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stop).count();
  auto boxes = readTopLevelBoxes(path);
  auto count = [&](const char *type) {
    return std::count_if(boxes.begin(), boxes.end(), [&](const MovieBox &box) { return box.type == type; });
  };
  bool standard = complete && count("moov") == 1 && count("moof") == 0;
  run.figure("finish container=%s seconds=%d finish_s=%.3f layout=%s\n", container, seconds, finishSeconds,
             standard ? "standard" : "fragmented");
  std::filesystem::remove(path);
}
} // namespace

int main() {
  BenchRun run;
  std::string path = run.home + "/writer-bench.mov";
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}})
    run.figure("%dx%d h264 fps=%.1f\n", width, height, encodeRate(width, height, run.amount(600, 3), path));
  for (const char *container : {"mp4", "mov"}) finishTake(run, container, run.amount(60, 1));
  return 0;
}

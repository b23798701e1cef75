// Encode rate of the platform movie writer for live-sized H.264 recordings.
// Prints one line per size: "<w>x<h> h264 fps=<frames per second>".
#include "BenchRun.h"
#include "platform/linux/AVFRecorder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

double encodeRate(int width, int height, int frames, const std::string &path) {
  std::mt19937 random(7);
  std::vector<AVFPixelBuffer> pictures;
  for (int i = 0; i < 12; ++i) pictures.push_back(makeFrame(width, height, i, random));

  AVFRecorder recorder(path, width, height, 60);
  AVFVideoSettings settings;
  settings.width = width;
  settings.height = height;
  settings.averageBitRate = std::clamp<int64_t>(int64_t(width) * height * 4, 1000000, 4000000);
  settings.expectedSourceFrameRate = 60;
  if (!recorder.setupVideoInput(settings, nullptr) || !recorder.startRecording(nullptr)) return 0;
  auto start = std::chrono::steady_clock::now();
  AVFPixelBuffer buffer = pictures[0];
  for (int i = 0; i < frames; ++i) {
    // The writer takes the buffer's storage: each frame is copied in, as the recorder does.
    const AVFPixelBuffer &picture = pictures[i % pictures.size()];
    buffer.data.assign(picture.data.begin(), picture.data.end());
    recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 60);
  }
  std::promise<void> finished;
  recorder.finishRecording([&](const AVFRecorderError *) { finished.set_value(); });
  finished.get_future().wait();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return frames / seconds;
}
} // namespace

int main() {
  BenchRun run;
  std::string path = run.home + "/writer-bench.mov";
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}})
    run.figure("%dx%d h264 fps=%.1f\n", width, height, encodeRate(width, height, run.amount(600, 3), path));
  return 0;
}

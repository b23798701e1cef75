// Movie frames decoded and shown per second by a movie source at 1920 x 1080 (H.264, 60 fps)
// while the graph renders it through HSB every frame, as fast as it can: a performer needs all
// 60. "render" is the loop's own rate, which caps the shown frames. Uses a hidden window; run
// under Xvfb without a display (with a software renderer the rendering competes with the
// decoder for the processor).
#include "BenchRun.h"
#include "BenchWindow.h"
#include "core/LayoutStateService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofUtils.h"
#include "platform/linux/AVFRecorder.h"
#include "sources/FileSource.h"
#include "sources/VideoSourceService.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>

namespace {
constexpr int Width = 1920, Height = 1080, Fps = 60;

// A moving picture (bands that drift and a noise of their own), so the decoder has real work.
bool writeMovie(const std::string &path, int frames) {
  AVFRecorder recorder(path, Width, Height, Fps);
  AVFVideoSettings settings;
  settings.width = Width;
  settings.height = Height;
  settings.averageBitRate = 12000000;
  settings.expectedSourceFrameRate = Fps;
  if (!recorder.setupVideoInput(settings, nullptr) || !recorder.startRecording(nullptr)) return false;
  AVFPixelBuffer buffer;
  buffer.width = Width;
  buffer.height = Height;
  buffer.bytesPerRow = Width * 4;
  buffer.format = AVFPixelFormat::RGBA;
  uint32_t noise = 12345;
  for (int i = 0; i < frames; i++) {
    buffer.data.resize(size_t(Width) * Height * 4);  // the writer took the last frame's storage
    for (int y = 0; y < Height; y++) {
      uint8_t *row = buffer.data.data() + size_t(y) * buffer.bytesPerRow;
      for (int x = 0; x < Width; x++) {
        noise = noise * 1664525u + 1013904223u;
        row[4 * x] = uint8_t((x + 8 * i) / 4);
        row[4 * x + 1] = uint8_t((y + 5 * i) / 3);
        row[4 * x + 2] = uint8_t(((x ^ y) + 3 * i) + (noise >> 29));
        row[4 * x + 3] = 255;
      }
    }
    if (!recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / Fps)) return false;
  }
  std::promise<bool> finished;
  recorder.finishRecording([&](const AVFRecorderError *error) { finished.set_value(error == nullptr); });
  return finished.get_future().get();
}
} // namespace

int main() {
  BenchRun run;
  auto window = makeBenchWindow();
  if (!window) return 1;
  // The full movie is kept between runs (writing it takes longer than the bench); the short
  // mode's few frames live in the bench's home.
  std::string folder = run.amount((std::filesystem::temp_directory_path() / "vestrel-movie-bench").string(), run.home);
  std::filesystem::create_directories(folder);
  std::string movie = folder + "/movie-1080p.mp4";
  if (!std::filesystem::exists(movie) && !writeMovie(movie, run.amount(240, 10))) {
    std::fprintf(stderr, "cannot write the bench movie\n");
    return 1;
  }
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  LayoutStateService::getService()->resolutionSize = ImVec2(Width, Height);
  auto *sources = VideoSourceService::getService();
  auto *graph = ShaderChainerService::getService();
  auto source = std::static_pointer_cast<FileSource>(sources->makeFileVideoSource("movie", movie, "movie", 0, 0, 0));
  sources->addVideoSource(source, "movie", 0);
  auto hsb = graph->makeShader(ShaderTypeHSB);
  graph->makeConnection(source, hsb, ConnectionTypeSource, 0, 0, false);

  using Clock = std::chrono::steady_clock;
  auto frame = [&] {
    sources->updateVideoSources();
    graph->update();
    glFinish();
  };
  // Warm up: the first pictures and the programs.
  for (auto until = Clock::now() + std::chrono::milliseconds(run.amount(500, 0)); Clock::now() < until;) frame();
  int decoded = 0, frames = 0;
  auto start = Clock::now();
  double elapsed = 0;
  while (elapsed < run.amount(3.0, 0.0) || frames < 3) {
    frame();
    decoded += source->player.isFrameNew();
    frames++;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  run.figure("%dx%d movie fps=%.1f render=%.1f\n", Width, Height, decoded / elapsed, frames / elapsed);
  sources->clear();
  return 0;
}

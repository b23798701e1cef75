// Memory held by the undo history over a long set: adds a node of one kind, renders a frame with
// it and deletes it again, through the undo history as the canvas does, many times at 1920 x 1080
// output; prints the resident memory before and after, one line per kind. Every deleted node
// stays in the history, so whatever a removed node keeps shows as growth. A last line deletes
// many generator nodes at once and renders on until memory settles: how long the main thread
// spends handing the freed memory back, and the frames around it. Uses a hidden window; run under
// Xvfb without a display.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "core/LayoutStateService.h"
#include "editor/CommandExecutor.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofUtils.h"
#include "params/Parameter.h"
#include "platform/linux/FreedMemory.h"
#include "sources/DisplayText.h"
#include "sources/ShaderSourceTypes.h"
#include "sources/TextSource.h"
#include "sources/VideoSourceService.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr int Width = 1920, Height = 1080;

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One frame of the graph, as the app's update renders it.
void renderFrame() {
  VideoSourceService::getService()->updateVideoSources();
  ShaderChainerService::getService()->update();
  glFinish();
}

// A picture file at the output resolution, for the image source.
std::string writePicture(const std::string &folder) {
  ofFbo picture;
  picture.allocate(Width, Height, GL_RGBA);
  picture.begin();
  ofClear(30, 60, 90, 255);
  ofSetColor(250, 140, 20);
  ofDrawCircle(Width / 2.0f, Height / 2.0f, Height / 3.0f);
  picture.end();
  ofPixels pixels;
  picture.readToPixels(pixels);
  std::string path = folder + "/picture.png";
  ofSaveImage(pixels, path);
  return path;
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Kind {
  const char *name;
  // Adds one node through the history, renders a frame with it and deletes it through the history.
  std::function<void()> cycle;
};
} // namespace

int main() {
  BenchRun run;
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  auto window = makeBenchWindow();
  if (!window) return 1;
  LayoutStateService::getService()->resolutionSize = ImVec2(Width, Height);
  ofEnableAlphaBlending();

  auto executor = CommandExecutor::getService();
  auto sources = VideoSourceService::getService();
  const std::string picture = writePicture(run.home);

  // An effect node fed by a picture, so that it renders and makes its work buffers.
  std::shared_ptr<VideoSource> feed;
  auto effect = [&](ShaderType type) {
    return [&, type] {
      auto shader = executor->addShader(type);
      executor->makeConnection(feed, shader, ConnectionTypeSource, 0, 0, false);
      renderFrame();
      executor->removeShader(shader);
    };
  };
  auto source = [&](std::function<std::shared_ptr<VideoSource>()> add) {
    return [&, add] {
      auto node = add();
      renderFrame();
      executor->removeVideoSource(node);
    };
  };
  std::vector<Kind> kinds = {
      {"Vertex", source([&] { return executor->addShaderVideoSource(shaderSourceTypeForGenerator(ShaderTypeVertex)); })},
      {"Paint", effect(ShaderTypePaint)},
      {"VHS", effect(ShaderTypeVHS)},
      {"DoubleBlur", effect(ShaderTypeDoubleBlur)},
      {"Blend", effect(ShaderTypeBlend)},
      {"Image", source([&] { return executor->addImageVideoSource("Picture", picture); })},
      {"TextOutline", source([&] {
         auto text = std::static_pointer_cast<TextSource>(executor->addTextVideoSource("Text"));
         text->displayText->strokeEnabled->setBoolValue(true);
         text->displayText->strokeWeight->setValue(8);
         return text;
       })},
  };

  const int cycles = run.amount(200, 3);
  for (Kind &kind : kinds) {
    sources->clear();
    ShaderChainerService::getService()->clear();
    executor->clear();
    feed = executor->addImageVideoSource("Feed", picture);
    renderFrame();
    // A first node of the kind makes what all of them share (programs, compiled pipelines).
    kind.cycle();
    double start = residentMegabytes();
    for (int i = 0; i < cycles; ++i) kind.cycle();
    double end = residentMegabytes();
    run.figure("history kind=%s cycles=%d rss_start_mb=%.1f rss_end_mb=%.1f\n", kind.name, cycles, start, end);
  }
  sources->clear();
  ShaderChainerService::getService()->clear();
  executor->clear();
  renderFrame();

  // Many generators deleted in one frame (a cleared workspace, a selection deleted). The frames
  // are paced at 60 per second, as the app's are, while memory goes back to the system.
  auto graph = ShaderChainerService::getService();
  const int count = run.amount(40, 6);
  const double before = residentMegabytes();
  std::vector<std::shared_ptr<VideoSource>> added;
  for (int i = 0; i < count; ++i)
    added.push_back(executor->addShaderVideoSource(shaderSourceTypeForGenerator(ShaderTypeVertex)));
  renderFrame();
  renderFrame();
  double trimMax = 0;
  std::vector<double> frames;
  auto frame = [&](const std::function<void()> &edit) {
    const auto start = Clock::now();
    if (edit) edit();
    // The graph's own request at its next update, timed here: all the main thread spends on it.
    if (graph->framesReleased) {
      graph->framesReleased = false;
      const auto trim = Clock::now();
      returnFreedMemoryToSystem();
      trimMax = std::max(trimMax, millisecondsSince(trim));
    }
    renderFrame();
    frames.push_back(millisecondsSince(start));
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  };
  frame([&] {
    for (auto &node : added) executor->removeVideoSource(node);
  });
  // Settled: no new low for half a second, after at least that long.
  double least = residentMegabytes();
  int sinceLow = 0;
  for (int i = 0; i < 600 && sinceLow < 30; ++i) {
    frame(nullptr);
    const double now = residentMegabytes();
    sinceLow = now < least - 1.0 ? 0 : sinceLow + 1;
    least = std::min(least, now);
  }
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  run.figure("history release nodes=%d kind=Vertex size=%dx%d rss_before_mb=%.1f rss_after_mb=%.1f "
             "main_thread_trim_ms_max=%.2f longest_frame_ms=%.1f median_frame_ms=%.1f\n",
             count, Width, Height, before, residentMegabytes(), trimMax, sorted.back(), sorted[sorted.size() / 2]);
  executor->clear();
  return 0;
}

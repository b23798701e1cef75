// Frames per second of the whole application on a real set: the main window at 1440 x 900 with
// its canvas and panels, and an output window at 1920 x 1080 showing the end of the chain, for
// each bundled template strand in turn, opened as the welcome screen opens it. After a warm-up,
// 300 frames each with the run loop uncapped. Prints one line per template:
//   app strand=<name> fps=<f> p95_ms=<t>
// fps: frames over the time they took; p95_ms: the 95th percentile of the time between two
// frames. The run starts once the catalogue previews are drawn. The short mode draws a few frames
// of each. Usage: app_frame_bench [name,name,...]: a list of template names times only those.
// Run under Xvfb.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "app/MainApp.h"
#include "core/PreviewQueue.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "online/StrandService.h"
#include "sources/OutputWindow.h"
#include "sources/VideoSourceService.h"
#include "views/WelcomeView.h"
#include "views/WorkspaceActions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// The last effect of the chain: no effect downstream of it.
std::shared_ptr<Shader> chainEnd() {
  auto graph = ShaderChainerService::getService();
  for (auto &shader : graph->allShaders())
    if (graph->isTerminal(shader)) return shader;
  return nullptr;
}

class FrameBenchApp : public ofBaseApp {
public:
  FrameBenchApp(std::shared_ptr<MainApp> app, BenchRun &run, std::string only)
      : app(std::move(app)), run(run), only(std::move(only)) {}
  void setup() override {
    app->setup();
    for (auto &strand : StrandService::getService()->templateStrands())
      if (only.empty() || only.find("," + strand->name + ",") != std::string::npos) strands.push_back(strand);
    std::sort(strands.begin(), strands.end(), [](const auto &a, const auto &b) { return a->name < b->name; });
    if (strands.empty()) fail("no template strands");
  }
  void update() override {
    app->update();
    if (failed || next >= strands.size()) return;
    // The catalogue previews render over the first frames after start: a template opens once
    // they are done.
    if (frame == 0 && !run.shortMode && PreviewQueue::getService()->pending() > 0) return;
    const int warmUp = run.amount(30, 2), measured = run.amount(300, 3);
    if (frame == 0) {
      WorkspaceActions::newWorkspace();
      if (!WelcomeView::startFromStrand(strands[next]->path, true)) return fail("a template did not open");
    } else if (frame == 5) {
      auto end = chainEnd();
      if (!end) return fail("a template has no effect");
      auto *sources = VideoSourceService::getService();
      sources->openOutputWindow(end);
      auto output = sources->outputWindowMap[end->id()];
      auto window = output ? output->window.lock() : nullptr;
      if (!window) return fail("no output window");
      window->setWindowShape(1920, 1080);
    } else if (frame >= 5 + warmUp) {
      times.push_back(Clock::now());
    }
    if (int(times.size()) == measured + 1) {
      report(strands[next]->name);
      times.clear();
      frame = 0;
      if (++next == strands.size()) ofExit();
      return;
    }
    frame++;
  }
  void draw() override { app->draw(); }
  void exit() override { app->exit(); }

  void report(const std::string &name) {
    std::vector<double> intervals;
    for (size_t i = 1; i < times.size(); i++)
      intervals.push_back(std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count());
    std::sort(intervals.begin(), intervals.end());
    double total = std::chrono::duration<double>(times.back() - times.front()).count();
    double p95 = intervals[std::min(intervals.size() - 1, size_t(0.95 * double(intervals.size())))];
    std::string plain = name;
    std::replace(plain.begin(), plain.end(), ' ', '_');
    run.figure("app strand=%s fps=%.1f p95_ms=%.1f\n", plain.c_str(), double(intervals.size()) / total, p95);
  }
  void fail(const char *why) {
    std::fprintf(stderr, "app_frame_bench: %s\n", why);
    failed = true;
    ofExit(1);
  }

  std::shared_ptr<MainApp> app;
  BenchRun &run;
  std::string only;
  std::vector<std::shared_ptr<AvailableStrand>> strands;
  size_t next = 0;
  int frame = 0;
  std::vector<Clock::time_point> times;
  bool failed = false;
};
} // namespace

int main(int argc, char **argv) {
  BenchRun run;
  auto window = startAsMain();
  if (!window) return 1;
  auto bench = std::make_shared<FrameBenchApp>(std::make_shared<MainApp>(window), run,
                                               argc > 1 ? "," + std::string(argv[1]) + "," : "");
  ofSetEscapeQuitsApp(false);
  ofEnableAntiAliasing();
  ofEnableSmoothing();
  ofRunApp(window, bench);
  ofSetFrameRate(0);
  int status = ofRunMainLoop();
  return status == 0 && !bench->failed && bench->next == bench->strands.size() ? 0 : 1;
}

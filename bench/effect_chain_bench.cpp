// Frames per second of the effect graph rendering a source through a chain of N basic effects,
// and through ten different catalogue effects, next to N bare texture-copy passes at the same
// size (the floor): the ratio is the graph's own cost beyond the passes it must draw, and for the
// catalogue chain also the cost of its programs. Uses a hidden window; run under Xvfb without a display.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "core/LayoutStateService.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "sources/VideoSourceService.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {
// A still picture at the output resolution.
class StillSource : public VideoSource {
public:
  StillSource() : VideoSource("bench-source", "Still", VideoSourceTypeImage) {}
  void setup() override {
    ImVec2 size = LayoutStateService::getService()->resolutionSize;
    fbo->allocate(int(size.x), int(size.y), GL_RGBA);
    scratch->allocate(int(size.x), int(size.y), GL_RGBA);
    fbo->begin();
    ofClear(20, 40, 60, 255);
    ofSetColor(255, 128, 0);
    ofDrawCircle(size.x / 2, size.y / 2, size.y / 3);
    fbo->end();
  }
};

// Frames per second of a render step, each frame finished on the GPU.
double measureOnce(const std::function<void()> &frame, double seconds) {
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  int frames = 0;
  double elapsed = 0;
  while (frames < 300 && (elapsed < seconds || frames < 3)) {
    frame();
    glFinish();
    ++frames;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return frames / elapsed;
}

// The best of alternating rounds of both steps, so that load from other processes on the
// machine weighs on both alike.
std::pair<double, double> measure(const BenchRun &run, const std::function<void()> &first,
                                  const std::function<void()> &second) {
  first();
  second();
  glFinish();
  double best[2] = {0, 0};
  for (int round = 0; round < run.amount(3, 1); round++) {
    best[0] = std::max(best[0], measureOnce(first, run.amount(0.4, 0.0)));
    best[1] = std::max(best[1], measureOnce(second, run.amount(0.4, 0.0)));
  }
  return {best[0], best[1]};
}
} // namespace

int main() {
  BenchRun run;
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");

  auto window = makeBenchWindow();
  if (!window) return 1;
  ofEnableAlphaBlending();

  auto graph = ShaderChainerService::getService();
  auto sources = VideoSourceService::getService();
  const ShaderType basic[] = {ShaderTypeMirror, ShaderTypePixel, ShaderTypeSixteenBit};
  // Ten different catalogue effects, from cheap colour work to many-sample filters.
  const std::vector<ShaderType> catalogue = {ShaderTypeWobble,   ShaderTypeKaleidoscope, ShaderTypeHalfTone,
                                             ShaderTypeRGBShift, ShaderTypeSobel,        ShaderTypeColorPass,
                                             ShaderTypeCubify,   ShaderTypeStrawberryWine, ShaderTypeCanny,
                                             ShaderTypeCircleBlur};
  struct Case {
    const char *label;
    std::vector<ShaderType> chain;
  };
  std::vector<Case> cases;
  for (int n : {1, 5, 10, 20}) {
    Case c{"basic", {}};
    for (int i = 0; i < n; i++) c.chain.push_back(basic[i % 3]);
    cases.push_back(c);
  }
  cases.push_back({"catalogue", catalogue});
  const ImVec2 sizes[] = {{1280, 720}, {1920, 1080}};
  for (ImVec2 size : sizes) {
    LayoutStateService::getService()->resolutionSize = size;
    for (const Case &c : cases) {
      int n = static_cast<int>(c.chain.size());
      graph->clear();
      sources->clear();
      auto source = std::make_shared<StillSource>();
      sources->addVideoSource(source, source->id(), 0);
      std::shared_ptr<Connectable> previous = source;
      for (int i = 0; i < n; i++) {
        auto shader = graph->makeShader(c.chain[i]);
        graph->makeConnection(previous, shader, previous == source ? ConnectionTypeSource : ConnectionTypeShader, 0,
                              0, false);
        previous = shader;
      }
      std::vector<std::unique_ptr<ofFbo>> copies;
      for (int i = 0; i < n; i++) {
        copies.push_back(std::make_unique<ofFbo>());
        copies.back()->allocate(int(size.x), int(size.y), GL_RGBA);
      }
      auto [fps, floorFps] = measure(
          run,
          [&] {
            sources->updateVideoSources();
            graph->update();
          },
          [&] {
            ofFbo *input = source->fbo.get();
            for (auto &copy : copies) {
              copy->begin();
              ofClear(0, 0, 0, 0);
              input->draw(0, 0);
              copy->end();
              input = copy.get();
            }
          });
      run.figure("%dx%d N=%d effects=%s fps=%.1f floor_fps=%.1f ratio=%.2f\n", int(size.x), int(size.y), n, c.label,
                 fps, floorFps, floorFps / fps);
    }
  }
  graph->clear();
  sources->clear();
  return 0;
}

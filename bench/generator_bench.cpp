// Milliseconds per frame of every generator class at 1280 x 720: one shade into a fresh input,
// finished on the GPU, best of a few rounds. Prints `generator=<name> ms=<t>`. Usage:
// generator_bench [name,name,...]: a list of display names times only those. Uses a hidden
// window; run under Xvfb.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "core/LayoutStateService.h"
#include "graph/ShaderFactory.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "params/TimeService.h"
#include "shaders/generators/GeneratorShader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char **argv) {
  BenchRun run;
  auto window = makeBenchWindow();
  if (!window) return 1;
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  ofEnableAlphaBlending();
  LayoutStateService::getService()->resolutionSize = ImVec2(1280, 720);
  auto input = std::make_shared<ofFbo>();
  input->allocate(1280, 720, GL_RGBA);
  std::string only = argc > 1 ? "," + std::string(argv[1]) + "," : "";

  for (auto &[type, make] : shaderFactoryRows()) {
    auto shader = make("generator-bench", 0);
    if (!shader || !dynamic_cast<GeneratorShader *>(shader.get())) continue;
    if (!only.empty() && only.find("," + shader->name() + ",") == std::string::npos) continue;
    shader->allocateFrames();
    double best = 1e9;
    for (int round = 0; round < run.amount(5, 1); round++) {
      TimeService::getService()->time->setValue(round * 0.5f);
      auto start = std::chrono::steady_clock::now();
      shader->canvas->begin();
      ofClear(0, 0, 0, 255);
      shader->canvas->end();
      shader->shade(input, shader->canvas);
      glFinish();
      best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    run.figure("generator=%s ms=%.2f\n", shader->name().c_str(), best);
  }
  return 0;
}

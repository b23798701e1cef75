// Frames per second of a chain of full-frame program passes through frame buffers, as the
// effect graph renders them. Uses a hidden window; run under Xvfb where there is no display.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofShader.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
const char *passFragment = R"(#version 150
uniform sampler2D tex0;
uniform float time;
in vec2 texCoord;
out vec4 outputColor;
void main() {
  vec2 offset = vec2(sin(time + texCoord.y * 6.0), cos(time + texCoord.x * 6.0)) * 0.002;
  vec4 c = texture(tex0, texCoord + offset) * 0.5 + texture(tex0, texCoord - offset) * 0.5;
  outputColor = vec4(c.gbr, 1.0);
}
)";
} // namespace

int main() {
  BenchRun run;
  const int width = 1280, height = 720, passes = 10;
  auto window = makeBenchWindow();
  if (!window) return 1;

  ofShader shader;
  if (!shader.setupShaderFromSource(ofGetStandardVertexShaderSource(), passFragment)) return 1;
  std::vector<std::unique_ptr<ofFbo>> chain;
  for (int i = 0; i <= passes; ++i) {
    chain.push_back(std::make_unique<ofFbo>());
    chain.back()->allocate(width, height);
  }
  chain[0]->begin();
  ofClear(20, 40, 60, 255);
  ofSetColor(255, 128, 0);
  ofDrawCircle(width / 2.0f, height / 2.0f, height / 3.0f);
  chain[0]->end();
  ofSetColor(255);
  ofDisableAlphaBlending();

  auto renderFrame = [&](float time) {
    for (int i = 1; i <= passes; ++i) {
      chain[i]->begin();
      shader.begin();
      shader.setUniform1f("time", time);
      chain[i - 1]->draw(0, 0, width, height);
      shader.end();
      chain[i]->end();
    }
    glFinish();
  };

  renderFrame(0);  // warm-up: programs and buffers get their first use outside the timing
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  int frames = 0;
  double elapsed = 0;
  while (frames < run.amount(600, 3) && (elapsed < 2.0 || frames < 10)) {
    renderFrame(float(frames) / 60.0f);
    ++frames;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  run.figure("%dx%d N=%d fps=%.1f\n", width, height, passes, frames / elapsed);
  return 0;
}

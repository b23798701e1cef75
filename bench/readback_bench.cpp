// Frames per second of rendering a 1280x720 frame and reading it back, through the reader's ring
// and through a plain blocking read, as the output window does while it records. Uses a hidden
// window; run under Xvfb where there is no display. On a software renderer there is no GPU to
// overlap with (the ring holds plain memory there), so only a hardware driver shows what the
// ring gains.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "sources/AsyncPixelReader.h"

#include <chrono>
#include <cstdio>
#include <functional>

namespace {
void renderFrame(ofFbo &fbo, int n) {
  fbo.begin();
  ofClear(n % 256, 40, 60, 255);
  ofSetColor(255, 128, (n * 5) % 256);
  ofDrawCircle(fbo.getWidth() / 2 + (n % 200), fbo.getHeight() / 2, fbo.getHeight() / 3);
  fbo.end();
}

double framesPerSecond(int frames, const std::function<void(int)> &frame) {
  auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < frames; ++n) frame(n);
  glFinish();
  return frames / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main() {
  BenchRun run;
  const int width = 1280, height = 720, frames = run.amount(300, 3);
  auto window = makeBenchWindow();
  if (!window) return 1;
  ofFbo fbo;
  fbo.allocate(width, height);
  ofPixels pixels;
  AsyncPixelReader reader(3);
  // The first frames compile the programs and fill the ring: both ways are timed warm.
  framesPerSecond(run.amount(30, 1), [&](int n) {
    renderFrame(fbo, n);
    reader.readPixels(fbo, pixels, OF_IMAGE_COLOR_ALPHA);
    fbo.readToPixels(pixels);
  });
  double ring = framesPerSecond(frames, [&](int n) {
    renderFrame(fbo, n);
    reader.readPixels(fbo, pixels, OF_IMAGE_COLOR_ALPHA);
  });
  double blocking = framesPerSecond(frames, [&](int n) {
    renderFrame(fbo, n);
    fbo.readToPixels(pixels);
  });
  run.figure("%dx%d N=%d ring fps=%.1f blocking fps=%.1f ratio=%.2f\n", width, height, frames, ring, blocking,
              ring / blocking);
  return 0;
}

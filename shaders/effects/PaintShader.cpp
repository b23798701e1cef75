/*
 * Builds up a painting over time: each shade combines the new frame with paintBuffer into
 * backBuffer, swaps the two and shows the result. Setup, a size change or the button requests a
 * clear, which the next shade carries out.
 */
#include "shaders/effects/PaintShader.h"

#include "ofGraphics.h"
#include "widgets/CommonViews.h"

#include <utility>

void PaintShader::setup() {
  shader.load("shaders/Paint");
  clearRequested = true;
}

void PaintShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  int width = static_cast<int>(frame->getWidth());
  int height = static_cast<int>(frame->getHeight());
  // Testing paintBuffer is enough, as both buffers are allocated together.
  if (!paintBuffer->isAllocated() || paintBuffer->getWidth() != width || paintBuffer->getHeight() != height) {
    paintBuffer->allocate(width, height, GL_RGBA);
    backBuffer->allocate(width, height, GL_RGBA);
    clearRequested = true;
  }
  if (clearRequested) {
    paintBuffer->begin();
    ofClear(0, 0, 0, 255);
    ofClear(0, 0, 0, 0);
    paintBuffer->end();
  }

  backBuffer->begin();
  shader.begin();
  ofClear(0, 0, 0, 0);
  shader.setUniformTexture("newTex", frame->getTexture(), 4);
  shader.setUniformTexture("baseTex", paintBuffer->getTexture(), 8);
  frame->draw(0, 0);
  shader.end();
  backBuffer->end();
  // paintBuffer now holds the new painting; the old one is overwritten next time.
  std::swap(paintBuffer, backBuffer);

  canvas->begin();
  if (clearRequested) {
    ofClear(0, 0, 0, 255);
    ofClear(0, 0, 0, 0);
    frame->draw(0, 0);
    // Lowered only here, because the flag is read twice above.
    clearRequested = false;
  } else {
    paintBuffer->draw(0, 0);
  }
  canvas->end();
}

void PaintShader::releaseFrames() {
  Shader::releaseFrames();
  // Fresh buffers are unallocated, so the next shade allocates them and requests a clear.
  paintBuffer = std::make_shared<ofFbo>();
  backBuffer = std::make_shared<ofFbo>();
}

void PaintShader::drawSettings() {
  if (ImGui::Button("Clear")) clearRequested = true;
}

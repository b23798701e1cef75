#include "sources/TextOutline.h"

#include "ofGraphics.h"
#include "params/Parameter.h"
#include "sources/DisplayText.h"

#include <algorithm>
#include <cmath>

namespace {
// Weights and softnesses come from sliders of at most 20 and 2; a wider outline is cut there.
constexpr int MaxRadius = 24;
// What the passes store where no edge is near (the programs' squared distances are scaled to it).
constexpr float NoEdge = 1;

void allocateLike(ofFbo &frame, const ofFbo &text) {
  if (frame.isAllocated() && frame.getWidth() == text.getWidth() && frame.getHeight() == text.getHeight()) return;
  frame.allocate(int(text.getWidth()), int(text.getHeight()), GL_RGBA16F);
}

void drawArea(const ofFbo &frame, const ofRectangle &area) {
  frame.getTexture().drawSubsection(area.x, area.y, area.width, area.height, area.x, area.y, area.width, area.height);
}
} // namespace

void TextOutline::load() {
  rowsPass.loadWithDefines("shaders/StrokeDistance", {"ROWS"});
  columnsPass.load("shaders/StrokeDistance");
  strokePass.load("shaders/TextStroke");
}

int TextOutline::radius(const DisplayText &look) {
  float reach = look.strokeWeight->value + std::max(look.edgeSoftness->value, 0.0f);
  // One pixel more for the outline's own anti-aliased edge.
  return std::isfinite(reach) ? int(std::clamp(std::ceil(reach) + 1, 1.0f, float(MaxRadius))) : MaxRadius;
}

ofRectangle TextOutline::region(const ofFbo &text, const ofRectangle &bounds, int margin) {
  if (bounds.width <= 0 || bounds.height <= 0) return {};
  float left = std::max(std::floor(bounds.x) - margin, 0.0f);
  float top = std::max(std::floor(bounds.y) - margin, 0.0f);
  float right = std::min(std::ceil(bounds.x + bounds.width) + margin, text.getWidth());
  float bottom = std::min(std::ceil(bounds.y + bounds.height) + margin, text.getHeight());
  return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

void TextOutline::runPass(const ofShader &pass, ofFbo &from, ofFbo &to, const ofRectangle &area, int reach,
                          float secondField) {
  to.begin();
  // Outside area no edge is within reach, and the next pass reads a little beyond it.
  ofClear(NoEdge * 255, secondField * 255, 0, 255);
  pass.begin();
  pass.setUniformTexture("tex", from.getTexture(), 4);
  pass.setUniform2f("dimensions", from.getWidth(), from.getHeight());
  pass.setUniform1i("radius", reach);
  drawArea(from, area);
  pass.end();
  to.end();
}

void TextOutline::measure(ofFbo &text, const ofRectangle &bounds, const DisplayText &look) {
  allocateLike(*rows, text);
  allocateLike(*distances, text);
  // The passes write numbers, not colours: nothing is blended.
  ofDisableAlphaBlending();
  ofSetColor(255);
  int reach = radius(look);
  ofRectangle area = region(text, bounds, reach + 2);
  runPass(rowsPass, text, *rows, area, reach, 0);
  runPass(columnsPass, *rows, *distances, area, reach, NoEdge);
  ofEnableAlphaBlending();
}

void TextOutline::draw(ofFbo &text, const ofRectangle &bounds, const DisplayText &look, bool stroke) {
  const auto &fill = *look.color->color;
  const auto &outline = *look.strokeColor->color;
  ofClear(fill[0] * 255, fill[1] * 255, fill[2] * 255, 0);
  strokePass.begin();
  strokePass.setUniform4f("backgroundColor", fill[0], fill[1], fill[2], 0);
  if (stroke)
    strokePass.setUniform4f("strokeColor", outline[0], outline[1], outline[2], outline[3]);
  else
    strokePass.setUniform4f("strokeColor", fill[0], fill[1], fill[2], 0);
  strokePass.setUniform1f("weight", stroke ? look.strokeWeight->value : 0);
  strokePass.setUniform1f("edgeSoftness", look.edgeSoftness->value);
  strokePass.setUniform1i("radius", radius(look));
  strokePass.setUniform2f("dimensions", text.getWidth(), text.getHeight());
  strokePass.setUniform1f("minThresh", 0.1f);
  strokePass.setUniform1f("maxThresh", 0.6f);
  strokePass.setUniformTexture("tex", text.getTexture(), 4);
  // Without an outline the distances are never read; the text stands in for them until the
  // first outline measures its own.
  strokePass.setUniformTexture("distances", stroke ? distances->getTexture() : text.getTexture(), 5);
  drawArea(text, region(text, bounds, stroke ? radius(look) + 2 : 2));
  strokePass.end();
}

void TextOutline::release() {
  rows = std::make_shared<ofFbo>();
  distances = std::make_shared<ofFbo>();
}

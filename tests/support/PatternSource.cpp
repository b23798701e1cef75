/*
 * Draws frames of known colours and reads single pixels back for comparison. A source's setup
 * allocates its buffers and has to run before saveFrame draws into them.
 */
#include "support/PatternSource.h"

#include "core/LayoutStateService.h"
#include "ofFbo.h"
#include "ofGraphics.h"

#include <cstdlib>

PatternSource::PatternSource(std::string id) : VideoSource(std::move(id), "Pattern", VideoSourceTypeImage) {}

void PatternSource::setup() {
  // The size is taken once, so a later change of resolution needs another setup.
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  fbo->allocate(static_cast<int>(size.x), static_cast<int>(size.y), GL_RGBA);
  scratch->allocate(static_cast<int>(size.x), static_cast<int>(size.y), GL_RGBA);
  setups++;
}

void PatternSource::saveFrame() {
  // At 1920 by 1080 each quadrant is 960 by 540.
  float w = fbo->getWidth() / 2, h = fbo->getHeight() / 2;
  fbo->begin();
  ofClear(0, 0, 0, 255);
  ofSetColor(255, 0, 0);
  ofDrawRectangle(0, 0, w, h);
  ofSetColor(0, 255, 0);
  ofDrawRectangle(w, 0, w, h);
  ofSetColor(0, 0, 255);
  ofDrawRectangle(0, h, w, h);
  ofSetColor(255, 255, 255);
  ofDrawRectangle(w, h, w, h);
  fbo->end();
  framesRendered++;
}

FlatSource::FlatSource(std::string id, Rgba colour) : PatternSource(std::move(id)), colour(colour) {}

void FlatSource::saveFrame() {
  fillFrame(*fbo, colour);
  framesRendered++;
}

Rgba readPixel(ofFbo &fbo, int x, int y) {
  ofPixels pixels;
  // Reads back the whole buffer for one pixel, and needs four channels.
  fbo.readToPixels(pixels);
  return {pixels.at(x, y, 0), pixels.at(x, y, 1), pixels.at(x, y, 2), pixels.at(x, y, 3)};
}

void fillFrame(ofFbo &fbo, Rgba color) {
  fbo.begin();
  ofClear(color[0], color[1], color[2], color[3]);
  fbo.end();
}

// The limit is inclusive: with tolerance 2, 253 is near 255 and 252 is not.
bool near(Rgba a, Rgba b, int tolerance) {
  for (int i = 0; i < 4; i++)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

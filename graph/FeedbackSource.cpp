/*
 * Keeps a node's recent output in a ring of frame buffers and hands it back by age. pushFrame
 * copies a picture into the slot at writeIndex and then steps the index, so the slot it points at
 * next is the oldest; slot adds writeIndex to the requested offset for the same reason. Buffers
 * exist only after resize has run, whether from a push, a prefill or the registry. Pushes do
 * nothing while no consumer is registered, which is why a ring can stay empty.
 */
#include "graph/FeedbackSource.h"

#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "graph/FeedbackSourceService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofLog.h"

FeedbackSource::FeedbackSource(std::string id, std::shared_ptr<VideoSourceSettings> settings)
    : settings(std::move(settings)), id(std::move(id)) {}

bool FeedbackSource::isConsumed() { return FeedbackSourceService::getService()->isConsumed(id); }

void FeedbackSource::resize() {
  frames.clear();
  logMessage("Resizing FeedbackSource");
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  for (int i = 0; i < RingSize; i++) {
    auto fbo = std::make_shared<ofFbo>();
    fbo->allocate(static_cast<int>(size.x), static_cast<int>(size.y), GL_RGBA);
    fbo->begin();
    ofClear(0, 0, 0, 0);
    fbo->end();
    frames.push_back(fbo);
  }
  prefilled = false;
}

void FeedbackSource::resizeIfNeeded() {
  // The first buffer speaks for the ring, since resize allocates all of them alike.
  if (frames.empty() || frames.front()->getWidth() != LayoutStateService::getService()->resolutionSize.x) resize();
}

void FeedbackSource::prefill(std::shared_ptr<ofFbo> frame) {
  resize();
  for (auto &slot : frames) {
    slot->begin();
    if (frame) frame->draw(0, 0);
    slot->end();
  }
  prefilled = true;
}

void FeedbackSource::pushFrame(std::shared_ptr<ofFbo> frame) {
  if (!frame || !isConsumed()) return;
  // Must come before the indexing below: an empty ring has no slot at writeIndex.
  resizeIfNeeded();
  auto &target = frames[writeIndex];
  target->begin();
  ofClear(0, 0, 0, 0);
  frame->draw(0, 0);
  target->end();
  writeIndex = writeIndex == RingSize - 1 ? 0 : writeIndex + 1;
}

std::shared_ptr<ofFbo> FeedbackSource::slot(int offset) {
  if (!isConsumed()) ofLogNotice("FeedbackSource") << "Getting Feedback frame for a source not being consumed";
  if (frames.empty()) {
    // Nothing has chosen this ring yet, or its node was removed: read the blank default ring.
    auto fallback = FeedbackSourceService::getService()->defaultFeedbackSource;
    if (!fallback || fallback.get() == this || fallback->frames.empty()) return nullptr;
    return fallback->frames[((offset + fallback->writeIndex) % RingSize + RingSize) % RingSize];
  }
  // With writeIndex 5, offset 29 gives 34 % 30 = 4, the slot written last. Adding RingSize before
  // the second modulo brings a negative offset back into range: -1 with writeIndex 0 becomes 29.
  return frames[((offset + writeIndex) % RingSize + RingSize) % RingSize];
}

ofTexture FeedbackSource::texture(int offset) {
  // slot may return null when the default ring has no frames either; the caller then gets an
  // unallocated texture.
  auto fbo = slot(offset);
  return fbo ? fbo->getTexture() : ofTexture();
}

std::shared_ptr<ofFbo> FeedbackSource::frame(int offset) { return slot(offset); }

/*
 * Gives the source kinds their shared frame buffers, effect pass, saved keys and picture upload.
 * VideoSourceService calls saveFrame, then applyOptionalShaders, then passes fbo on to the
 * feedback ring. The effects overwrite the picture in fbo, so a raw copy is kept, and fbo's draw
 * count tells whether a new picture has arrived since.
 */
#include "sources/VideoSource.h"

#include "core/LayoutStateService.h"
#include "graph/Shader.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofTexture.h"
#include "params/VideoSourceSettings.h"

// The settings take sourceId because id has already been moved from; this relies on sourceId being
// declared before settings.
VideoSource::VideoSource(std::string id, std::string sourceName, VideoSourceType type)
    : sourceId(std::move(id)), sourceName(std::move(sourceName)),
      settings(std::make_shared<VideoSourceSettings>(sourceId, 0)), type(type), fbo(std::make_shared<ofFbo>()),
      scratch(std::make_shared<ofFbo>()) {}

std::shared_ptr<Settings> VideoSource::settingsRef() { return settings; }

void VideoSource::drawPreviewSized(ImVec2 size) { drawFrameRounded(fbo, size); }

// The service registers and unregisters by this list, so it includes disabled effects too.
std::vector<std::shared_ptr<Settings>> VideoSource::registeredSettings() {
  // Its own settings come back after a load with the saved ids that MIDI mappings and favourites name.
  std::vector<std::shared_ptr<Settings>> result{settings};
  for (auto &effect : optionalShaders.shaders)
    if (effect) result.push_back(effect->settings);
  return result;
}

// New buffers replace the old ones, so fbo stays non-null and other holders keep their frame. The
// marker is reset with rawFrame, which the restoring branch of applyOptionalShaders dereferences.
void VideoSource::releaseFrames() {
  fbo = std::make_shared<ofFbo>();
  scratch = std::make_shared<ofFbo>();
  rawFrame = nullptr;
  stretchedPicture = nullptr;
  frameAfterEffects = nullptr;
  drawCountAfterEffects = UINT64_MAX;
  for (auto &effect : optionalShaders.shaders)
    if (effect) effect->releaseFrames();
}

void VideoSource::applyOptionalShaders() {
  bool enabled = OptionalShaders::anyEnabled(optionalShaders.shaders);
  // Nothing drew into fbo since the effects ran: it holds their result, not a new picture.
  if (fbo.get() == frameAfterEffects && fbo->getDrawCount() == drawCountAfterEffects) {
    // If the count was 7 after the effects and is still 7, the raw picture is put back, even when
    // the effects have just been switched off; at 8 the new picture is copied instead.
    fbo->begin();
    ofClear(0, 0, 0, 0);
    rawFrame->draw(0, 0);
    fbo->end();
  } else if (enabled) {
    if (!rawFrame) rawFrame = std::make_shared<ofFbo>();
    if (rawFrame->getWidth() != fbo->getWidth() || rawFrame->getHeight() != fbo->getHeight())
      rawFrame->allocate(int(fbo->getWidth()), int(fbo->getHeight()), GL_RGBA);
    rawFrame->begin();
    ofClear(0, 0, 0, 0);
    fbo->draw(0, 0);
    rawFrame->end();
  }
  if (!enabled) {
    drawCountAfterEffects = UINT64_MAX;
    return;
  }
  optionalShaders.apply(fbo, scratch);
  // Read after the effects have run, since their own drawing changes the count.
  frameAfterEffects = fbo.get();
  drawCountAfterEffects = fbo->getDrawCount();
}

nlohmann::json VideoSource::commonJson(const std::shared_ptr<Settings> &savedSettings) {
  return {{"videoSourceType", type},        {"id", sourceId},     {"sourceName", sourceName},
          {"settings", savedSettings->serialize()}, {"x", position.x}, {"y", position.y}};
}

void VideoSource::allocateFrames() {
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  fbo->allocate(int(size.x), int(size.y), GL_RGBA);
  scratch->allocate(int(size.x), int(size.y), GL_RGBA);
}

bool VideoSource::frameMatchesOutput() {
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  // Truncates as allocateFrames does; a fractional size would otherwise never match.
  return fbo->isAllocated() && fbo->getWidth() == int(size.x) && fbo->getHeight() == int(size.y);
}

void VideoSource::showPicture(const ofTexture &picture) {
  fbo->begin();
  ofClear(0, 0, 0, 255);
  if (picture.isAllocated()) {
    ofSetColor(255);
    picture.draw(0, 0, fbo->getWidth(), fbo->getHeight());
  }
  fbo->end();
}

void VideoSource::showPicture(const ofPixels &picture) {
  if (picture.getNumChannels() == 3 && fbo->loadData(picture)) return;
  if (!stretchedPicture) stretchedPicture = std::make_shared<ofTexture>();
  // Empty pixels clear the texture, so the frame turns black instead of repeating the previous
  // picture.
  if (picture.isAllocated())
    stretchedPicture->loadData(picture);
  else
    stretchedPicture->clear();
  showPicture(*stretchedPicture);
}

#include "sources/AvailableVideoSource.h"

#include "app/Formatting.h"
#include "app/Uuid.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofVideoPlayer.h"
#include "ofTexture.h"

AvailableVideoSource::AvailableVideoSource(std::string name, std::string category, VideoSourceType type)
    : id(generateUuid()), name(std::move(name)), category(std::move(category)), videoSourceType(type),
      preview(std::make_shared<ofTexture>()) {}

namespace {
constexpr int PreviewWidth = 426;
constexpr int PreviewHeight = 240;

// A transparent 426 x 240 frame with draw run inside it, kept as the entry's preview.
std::shared_ptr<ofTexture> drawnPreview(const std::function<void()> &draw) {
  ofFbo picture;
  picture.allocate(PreviewWidth, PreviewHeight, GL_RGBA);
  picture.begin();
  ofClear(0, 0, 0, 0);
  ofSetColor(255, 255, 255);
  draw();
  picture.end();
  return std::make_shared<ofTexture>(picture.getTexture());
}
} // namespace

void AvailableVideoSource::generatePreviewFromPlayer(ofVideoPlayer &player) {
  preview = drawnPreview([&] { player.draw(0, 0, PreviewWidth, PreviewHeight); });
  previewReady = true;
  player.stop();
}

bool AvailableVideoSource::playerHasFrames(const ofVideoPlayer &player) { return player.getTotalNumFrames() > 0; }

bool AvailableVideoSource::playerIsLoading(const ofVideoPlayer &player) {
  return !player.isPlaying() && !player.isPaused();
}

void AvailableVideoSourceImage::generatePreview() {
  ofImage image;
  if (!image.load(path)) {
    logMessage("AvailableVideoSourceImage | Failed to load image file: %s", path.c_str());
    return;
  }
  preview = drawnPreview([&] { image.draw(0, 0, PreviewWidth, PreviewHeight); });
  previewReady = true;
}

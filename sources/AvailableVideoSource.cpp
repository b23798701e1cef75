/*
 * Draws the 426 x 240 thumbnails of catalogue entries. The preview methods pass a drawing callback
 * to drawnPreview, which runs it off screen and returns the texture that replaces the entry's
 * placeholder. previewReady is set only after that, so a failed load leaves both the old preview
 * and the flag as they were.
 */
#include "sources/AvailableVideoSource.h"

#include "core/Formatting.h"
#include "core/Uuid.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofVideoPlayer.h"
#include "ofTexture.h"
#include "online/LibraryFile.h"

#include <filesystem>

AvailableVideoSource::AvailableVideoSource(std::string name, std::string category, VideoSourceType type)
    : id(generateUuid()), name(std::move(name)), category(std::move(category)), videoSourceType(type),
      preview(std::make_shared<ofTexture>()) {}

namespace {
constexpr int TilePreviewWidth = 426;
constexpr int TilePreviewHeight = 240;

// A transparent 426 x 240 frame with draw run inside it, kept as the entry's preview.
std::shared_ptr<ofTexture> drawnPreview(const std::function<void()> &draw) {
  ofFbo picture;
  picture.allocate(TilePreviewWidth, TilePreviewHeight, GL_RGBA);
  picture.begin();
  ofClear(0, 0, 0, 0);
  // The draw colour tints images, so white keeps their own colours.
  ofSetColor(255, 255, 255);
  draw();
  picture.end();
  return std::make_shared<ofTexture>(picture.getTexture());
}
} // namespace

void AvailableVideoSource::generatePreviewFromPlayer(ofVideoPlayer &player) {
  preview = drawnPreview([&] { player.draw(0, 0, TilePreviewWidth, TilePreviewHeight); });
  previewReady = true;
  // Stopped only now, because the draw above needs the player's current picture.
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
  preview = drawnPreview([&] { image.draw(0, 0, TilePreviewWidth, TilePreviewHeight); });
  previewReady = true;
}

// The base is initialised before the member, so the category is read while the parameter still
// holds the file; a null file gives an empty category.
AvailableVideoSourceLibrary::AvailableVideoSourceLibrary(std::string name, std::shared_ptr<LibraryFile> libraryFile)
    : AvailableVideoSource(std::move(name), libraryFile ? libraryFile->category : "", VideoSourceTypeLibrary),
      libraryFile(std::move(libraryFile)) {}

void AvailableVideoSourceLibrary::generatePreview() {
  std::string path = libraryFile ? libraryFile->localThumbnailPath() : "";
  // A null file ends here too, through its empty path, and a later call can try again.
  if (path.empty() || !std::filesystem::exists(path)) return;
  ofImage image;
  if (!image.load(path)) {
    logMessage("AvailableVideoSourceLibrary | Failed to load thumbnail: %s", path.c_str());
    return;
  }
  preview = drawnPreview([&] {
    image.draw(0, 0, TilePreviewWidth, TilePreviewHeight);
    // Alpha 128 of 255 roughly halves the brightness: a channel of 200 ends near 100.
    ofSetColor(0, 0, 0, 128);
    ofDrawRectangle(0, 0, TilePreviewWidth, TilePreviewHeight);
  });
  previewReady = true;
}

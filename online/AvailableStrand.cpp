#include "online/AvailableStrand.h"

#include "core/PreviewQueue.h"
#include "ofGraphics.h"
#include "ofImage.h"

AvailableStrand::AvailableStrand(std::string name, std::string path, std::string imagePath, std::string id)
    : name(std::move(name)), path(std::move(path)), imagePath(std::move(imagePath)), id(std::move(id)) {
  generatePreview();
}

void AvailableStrand::generatePreview() {
  // Tiles take the texture's name now; the picture is decoded and drawn right after the first
  // frame, ahead of the catalogue's previews, so the strands folder does not hold it up.
  if (!preview->isAllocated()) preview->getTexture().reserveName();
  PreviewQueue::getService()->enqueueFirst([preview = preview, imagePath = imagePath] {
    preview->allocate(426, 240, GL_RGBA8);
    ofImage image;
    if (!image.load(imagePath)) return;
    preview->begin();
    ofClear(0, 0, 0, 0);
    ofSetColor(255);
    if (image.getWidth() > 0 && image.getHeight() > 0) image.draw(0, 0, 426, 240);
    ofSetColor(0, 0, 0, 128);
    ofDrawRectangle(0, 0, 426, 240);
    ofSetColor(255);
    preview->end();
  });
}

nlohmann::json AvailableStrand::serialize() const {
  return {{"name", name}, {"path", path}, {"id", id}, {"imagePath", imagePath}};
}

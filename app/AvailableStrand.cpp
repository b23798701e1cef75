/*
 * Draws a strand's picture, stretched to 426 by 240 and darkened, into an offscreen buffer when
 * the object is built, and turns its text fields into JSON. The preview itself is not serialized;
 * it is drawn again from imagePath.
 */
#include "app/AvailableStrand.h"

#include "ofGraphics.h"
#include "ofImage.h"

AvailableStrand::AvailableStrand(std::string name, std::string path, std::string imagePath, std::string id)
    : name(std::move(name)), path(std::move(path)), imagePath(std::move(imagePath)), id(std::move(id)) {
  // The preview object already exists here, since its default member initialiser runs before the
  // constructor body.
  generatePreview();
}

void AvailableStrand::generatePreview() {
  preview->allocate(426, 240, GL_RGBA8);
  ofImage image;
  if (!image.load(imagePath)) return;
  preview->begin();
  ofClear(0, 0, 0, 0);
  ofSetColor(255);
  if (image.getWidth() > 0 && image.getHeight() > 0) image.draw(0, 0, 426, 240);
  // Black at alpha 128 of 255 roughly halves the picture's brightness.
  ofSetColor(0, 0, 0, 128);
  ofDrawRectangle(0, 0, 426, 240);
  ofSetColor(255);
  preview->end();
}

nlohmann::json AvailableStrand::serialize() const {
  return {{"name", name}, {"path", path}, {"id", id}, {"imagePath", imagePath}};
}

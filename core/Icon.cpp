#include "core/Icon.h"

#include "ofGraphics.h"
#include "ofImage.h"

Icon::Icon(std::string name, std::string path, std::string previewPath, std::string category,
           std::shared_ptr<ofShader> shader)
    : name(std::move(name)), path(std::move(path)), previewPath(std::move(previewPath)), category(std::move(category)) {
  renderPreview(*shader);
}

void Icon::renderPreview(const ofShader &shader) {
  ofImage image;
  image.load(previewPath);
  preview.allocate(100, 100, GL_RGBA);
  preview.begin();
  ofClear(0, 0, 0, 0);
  if (image.isAllocated() && shader.isLoaded()) {
    shader.begin();
    shader.setUniformTexture("tex", image.getTexture(), 4);
    shader.setUniform4f("color", 1, 1, 1, 1);
    shader.setUniform1f("colorMix", 1);
    // The compiled program is shared with the Solid Color effect, which may have left it
    // colouring the see-through parts.
    shader.setUniform1i("colorTransparentPixels", 0);
    image.draw(0, 0, 100, 100);
    shader.end();
  } else if (image.isAllocated()) {
    // Without its program the preview still shows the picture, in its own colours.
    image.draw(0, 0, 100, 100);
  }
  preview.end();
}

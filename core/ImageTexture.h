#pragma once
#include "core/Icon.h"
#include "core/Texture.h"
#include "ofFbo.h"
#include "ofImage.h"
#include "ofShader.h"
#include <memory>

// An icon drawn into a 500 x 500 picture, plain or as a mask through which a texture shows.
class ImageTexture {
public:
  explicit ImageTexture(std::shared_ptr<Icon> icon);
  // Loads the icon's full image and redraws.
  void setIcon(std::shared_ptr<Icon> newIcon);
  // An empty pointer draws the plain icon again, from the image already loaded.
  void setTexture(std::shared_ptr<Texture> newTexture);
  void loadImage();
  // Lets go of the picture and the decoded icon; loadImage makes them again.
  void release();
  void drawPlain();
  void drawMasked();

  std::shared_ptr<ofFbo> frameBuffer;
  std::shared_ptr<Icon> currentIcon;
  std::shared_ptr<Texture> maskTexture;
  ofShader maskShader;
  ofImage iconImage;
};

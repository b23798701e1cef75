#pragma once
#include "ofImage.h"
#include "params/Parameter.h"
#include "sources/VideoSource.h"

#include <memory>
#include <string>

// Shows one still picture, placed by mode: 0 "Standard" (scale, X, Y, centre), 1 "Fill",
// 2 "Fit", 3 "Fill + Aspect"; optionally mirrored about the frame's centre lines.
class ImageSource : public VideoSource {
public:
  ImageSource(std::string id, std::string sourceName, std::string path);

  void drawSettings() override;
  // Reads the picture again and reallocates the frames at the output resolution.
  void setup() override;
  // The decoded picture goes with the frames.
  void releaseFrames() override;
  void saveFrame() override;
  nlohmann::json serialize() override;
  // Restores path, name, settings and the placement; the id (the service's key) stays.
  void load(nlohmann::json j) override;

  // The rectangle the picture is drawn into, before mirroring: x, y, width, height.
  std::array<float, 4> placement(float frameWidth, float frameHeight) const;

  std::string path;
  ofImage image;
  std::shared_ptr<Parameter> mode;
  std::shared_ptr<Parameter> scale;
  std::shared_ptr<Parameter> translateX;
  std::shared_ptr<Parameter> translateY;
  std::shared_ptr<Parameter> center;
  std::shared_ptr<Parameter> verticalFlip;
  std::shared_ptr<Parameter> horizontalFlip;
};

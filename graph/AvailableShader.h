#pragma once
#include "core/ShaderType.h"
#include "ofTexture.h"

#include <memory>
#include <string>

class ofFbo;

// A catalogue entry of one effect type: the tile's name and a preview of the effect applied
// to an input picture.
class AvailableShader {
public:
  static constexpr int PreviewWidth = 426;
  static constexpr int PreviewHeight = 240;

  // Queues the first render of the preview, from the default preview frame.
  AvailableShader(ShaderType type, std::string name);

  int type;
  std::string name;
  // One GL name for every render, so a tile made before the first render shows the picture
  // as soon as it is there. Empty for a type without a class.
  std::shared_ptr<ofTexture> preview;
  // Null until the first render takes the default preview frame.
  std::shared_ptr<ofFbo> inputFrame;

  // The effect over the input frame, darkened by half-transparent black.
  void renderPreview();
  // Shares the frame and queues a render of the preview from it.
  void setInputFrame(std::shared_ptr<ofFbo> frame);

private:
  void queueRender();
  std::shared_ptr<ofFbo> picture;
  bool renderQueued = false;
  // Lets a queued render skip an entry that is gone.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

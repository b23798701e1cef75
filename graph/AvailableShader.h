#pragma once
#include "graph/ShaderType.h"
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

  // Starts from the default preview frame and renders the preview at once.
  AvailableShader(ShaderType type, std::string name);

  int type;
  std::string name;
  std::shared_ptr<ofTexture> preview;
  std::shared_ptr<ofFbo> inputFrame;

  // The effect over the input frame, darkened by half-transparent black.
  void renderPreview();
  void setInputFrame(std::shared_ptr<ofFbo> frame);
};

#pragma once
#include "ofFbo.h"
#include "ofShader.h"
#include <memory>
#include <string>

// One picture of the icon catalogue with its 100 x 100 preview, rendered once at construction.
class Icon {
public:
  // The preview is drawn through the catalogue's "shaders/SolidColor" program.
  Icon(std::string name, std::string path, std::string previewPath, std::string category,
       std::shared_ptr<ofShader> shader);
  void renderPreview(const ofShader &shader);

  std::string name;         // file name with its extension
  std::string path;         // "images/<category>/<name>", under the data root
  std::string previewPath;  // the category folder's "previews/<name>"
  std::string category;
  ofFbo preview;
};

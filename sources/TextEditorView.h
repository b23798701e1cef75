#pragma once
#include "ofTrueTypeFont.h"

#include <map>
#include <memory>
#include <string>

class DisplayText;
class ofFbo;

// The settings panel of a text source: the text, the font, colour, stroke, size and position of
// its DisplayText. The source renders from those values; the view never renders it.
class TextEditorView {
public:
  explicit TextEditorView(std::shared_ptr<DisplayText> settings);
  void draw();

  std::shared_ptr<DisplayText> settings;
  // The preview of one editor font, once "Font Previews" has been open; null before.
  std::shared_ptr<ofFbo> previewBuffer(const std::string &fontName) const;
  // Lets go of the previews and their font; they are made again when next shown.
  void releasePreviews();

private:
  void drawFontChoices();
  void selectFont(int index);
  // Previews of the text in every editor font, rendered once and shown as textures; redrawn
  // only after the text changed or the buffers were lost.
  bool checkPreviewBuffers();
  void createPreviewBuffers();
  void renderPreviews();
  void renderPreview(const std::shared_ptr<ofFbo> &buffer, const std::pair<std::string, std::string> &font);

  std::map<std::string, std::shared_ptr<ofFbo>> previewBuffers;
  ofTrueTypeFont previewFont;
  std::string previewFontPath;
  bool previewsDirty = true;
  bool buffersReady = false;
};

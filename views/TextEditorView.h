#pragma once
#include <memory>

class DisplayText;

// The settings panel of a text source: the text, the font, colour, stroke, size and position of
// its DisplayText. The source renders from those values; the view never renders it.
class TextEditorView {
public:
  explicit TextEditorView(std::shared_ptr<DisplayText> settings);
  void draw();

  std::shared_ptr<DisplayText> settings;

private:
  void drawFontChoices();
  void selectFont(int index);
};

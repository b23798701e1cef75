#pragma once
#include "ofRectangle.h"
#include "ofTexture.h"

#include <map>
#include <string>

// A TrueType face rasterised once, at load, into a texture of glyphs. Text is UTF-8; code points
// without a glyph in the loaded set are skipped. Strings draw in the current colour with their
// baseline origin at (x, y) and y pointing down; "\n" starts a new line.
class ofTrueTypeFont {
public:
  // size in points at dpi dots per inch (0: 96). The full character set is Latin-1, otherwise
  // ASCII. Contours are not made, so makeContours and simplifyAmount have no effect.
  bool load(const std::string &path, int size, bool antialiased = true, bool fullCharacterSet = true,
            bool makeContours = false, float simplifyAmount = 0.0f, int dpi = 0);
  bool isLoaded() const { return loaded; }
  void drawString(const std::string &text, float x, float y) const;
  // The ink of the text drawn at (x, y): its top left and size.
  ofRectangle getStringBoundingBox(const std::string &text, float x, float y) const;
  float stringWidth(const std::string &text) const;
  float getLineHeight() const { return lineHeight; }
  int getSize() const { return fontSize; }

private:
  struct Glyph {
    // Bitmap offset from the pen (left, and top above the baseline), size and place in the atlas.
    int left = 0, top = 0, width = 0, height = 0, atlasX = 0, atlasY = 0;
    float advance = 0;
  };
  // Calls visit(glyph, penX, penY) for each glyph of the text laid out from (x, y).
  template <class Visit> void layout(const std::string &text, float x, float y, Visit visit) const;

  bool loaded = false;
  int fontSize = 0;
  float lineHeight = 0;
  std::map<char32_t, Glyph> glyphs;
  ofTexture atlas;
};

#pragma once
#include "ofRectangle.h"

#include <memory>
#include <string>
#include <vector>

// A TrueType or OpenType face drawn from a texture atlas of its glyphs. Text is UTF-8, shaped
// line by line with HarfBuzz (kerning, ligatures, marks); glyphs are rasterised at the loaded
// size the first time they are drawn and placed on whole pixels, so text stays crisp at any
// size. Glyphs the face lacks are skipped. Strings draw in the current colour with the first
// baseline at y and y pointing down; "\n" starts a new line one line height lower. Copies share
// the loaded face; main thread only.
class ofTrueTypeFont {
public:
  // size in points at dpi dots per inch (0: 96). Every glyph of the face is available, so the
  // character-set flag has no effect; contours are not made, so makeContours and
  // simplifyAmount have none either.
  bool load(const std::string &path, int size, bool antialiased = true, bool fullCharacterSet = true,
            bool makeContours = false, float simplifyAmount = 0.0f, int dpi = 0);
  bool isLoaded() const { return face != nullptr; }
  void drawString(const std::string &text, float x, float y) const;
  // The ink of the text drawn at (x, y): its top left and size; (x, y, 0, 0) when nothing shows.
  ofRectangle getStringBoundingBox(const std::string &text, float x, float y) const;
  float stringWidth(const std::string &text) const;
  float getLineHeight() const { return lineHeight; }
  // Multiplies every advance: 1 is the face's own spacing.
  void setLetterSpacing(float spacing) { letterSpacing = spacing; }
  float getLetterSpacing() const { return letterSpacing; }
  int getSize() const { return fontSize; }

private:
  struct Face;
  struct Placed;
  // The glyphs of the text laid out from (x, y), each at its whole-pixel top left.
  std::vector<Placed> layout(const std::string &text, float x, float y) const;

  std::shared_ptr<Face> face;
  int fontSize = 0;
  float lineHeight = 0;
  float letterSpacing = 1;
};

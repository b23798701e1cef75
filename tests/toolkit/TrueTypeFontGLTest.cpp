#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofTrueTypeFont.h"

#include "support/GLTestContext.h"
#include "support/ScopedDataRoot.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

namespace {
// The pixels a string covers when drawn white on transparent black.
struct Ink {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  int count = 0;
  int partial = 0;  // covered pixels neither empty nor full
  bool empty() const { return count == 0; }
  int width() const { return maxX - minX + 1; }
  int height() const { return maxY - minY + 1; }
};

Ink drawInk(const ofTrueTypeFont &font, const std::string &text, float x, float y, int width, int height) {
  ofFbo fbo;
  fbo.allocate(width, height);
  fbo.begin();
  ofClear(0, 0, 0, 0);
  ofEnableAlphaBlending();
  ofSetColor(255);
  font.drawString(text, x, y);
  fbo.end();
  ofPixels pixels;
  fbo.readToPixels(pixels);
  Ink ink;
  for (int row = 0; row < height; row++)
    for (int column = 0; column < width; column++) {
      int alpha = pixels.at(column, row, 3);
      if (alpha == 0) continue;
      ink.count++;
      if (alpha < 250) ink.partial++;
      ink.minX = std::min(ink.minX, column);
      ink.minY = std::min(ink.minY, row);
      ink.maxX = std::max(ink.maxX, column);
      ink.maxY = std::max(ink.maxY, row);
    }
  return ink;
}
} // namespace

class TrueTypeFont : public GLTest {
protected:
  ScopedDataRoot root{sourceDir() + "/data/"};
};

TEST_F(TrueTypeFont, InkLandsOnTheBaselineAndMatchesTheBoundingBox) {
  ofTrueTypeFont font;
  ASSERT_TRUE(font.load("fonts/editor/Roboto.ttf", 40));
  ofRectangle box = font.getStringBoundingBox("Hxg", 20, 60);
  Ink ink = drawInk(font, "Hxg", 20, 60, 200, 100);
  ASSERT_FALSE(ink.empty());
  EXPECT_NEAR(ink.minX, box.x, 1);
  EXPECT_NEAR(ink.minY, box.y, 1);
  EXPECT_NEAR(ink.width(), box.width, 1);
  EXPECT_NEAR(ink.height(), box.height, 1);
  // "H" stands on the baseline, the descender of "g" goes below it.
  EXPECT_LT(ink.minY, 60);
  EXPECT_GT(ink.maxY, 61);
  EXPECT_GE(ink.minX, 20);
  EXPECT_LT(ink.minX, 26);

  Ink twoLines = drawInk(font, "H\nH", 20, 60, 200, 200);
  EXPECT_NEAR(twoLines.height(), ink.height() - (ink.maxY - 60) + font.getLineHeight(), 3) << "one line height lower";
}

TEST_F(TrueTypeFont, SizesFromEightToThreeHundredScaleInProportionAndStayCrisp) {
  ofTrueTypeFont small, large;
  ASSERT_TRUE(small.load("fonts/editor/Roboto.ttf", 8));
  ASSERT_TRUE(large.load("fonts/editor/Roboto.ttf", 300));
  ofRectangle a = small.getStringBoundingBox("Hello", 0, 0), b = large.getStringBoundingBox("Hello", 0, 0);
  ASSERT_GT(a.width, 0);
  EXPECT_NEAR(b.width / a.width, 300.0 / 8.0, 300.0 / 8.0 * 0.15);
  EXPECT_NEAR(b.height / a.height, 300.0 / 8.0, 300.0 / 8.0 * 0.15);

  // A full alphabet at 300 points fits the atlas and draws; the stems of "I" have hard edges
  // (a one-pixel ramp at most on either side), not a filtered blur.
  Ink alphabet = drawInk(large, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 300, 8000, 400);
  EXPECT_GT(alphabet.width(), 26 * 150);
  Ink stem = drawInk(large, "I", 10, 350, 300, 400);
  ASSERT_FALSE(stem.empty());
  EXPECT_LE(stem.partial, 2 * stem.height() + 2 * stem.width()) << "only the outline may be partly covered";
  Ink tiny = drawInk(small, "Hello", 2, 12, 60, 16);
  EXPECT_FALSE(tiny.empty()) << "eight points still draw";
}

TEST_F(TrueTypeFont, KerningLetterSpacingAndUtf8) {
  ofTrueTypeFont font;
  ASSERT_TRUE(font.load("fonts/editor/DejaVu Sans.ttf", 60));
  // The pair "AV" is kerned: its ink is narrower than the two letters' ink side by side.
  float pair = font.stringWidth("AV"), a = font.stringWidth("A"), v = font.stringWidth("V");
  EXPECT_LT(pair, a + v);

  // Multi-byte characters are whole glyphs: "é" and "✓" draw, a lone continuation byte does not crash.
  EXPECT_GT(font.getStringBoundingBox("é", 0, 0).height, font.getStringBoundingBox("e", 0, 0).height);
  EXPECT_GT(font.stringWidth("\xE2\x9C\x93"), 10);
  EXPECT_FALSE(drawInk(font, "h\xC3\xA9llo \xE2\x9C\x93", 5, 70, 400, 100).empty());
  EXPECT_NO_FATAL_FAILURE(drawInk(font, std::string("a\x80\xE2", 3), 5, 70, 200, 100));

  float normal = font.stringWidth("MMMM");
  font.setLetterSpacing(2);
  EXPECT_GT(font.stringWidth("MMMM"), normal * 1.5f);
}

TEST_F(TrueTypeFont, AFontThatCannotLoadDrawsNothing) {
  ofTrueTypeFont font;
  EXPECT_FALSE(font.load("fonts/editor/none.ttf", 20));
  EXPECT_FALSE(font.isLoaded());
  EXPECT_TRUE(drawInk(font, "text", 5, 20, 40, 30).empty());
  EXPECT_EQ(font.getStringBoundingBox("text", 3, 4).width, 0);
  EXPECT_FALSE(font.load("fonts/editor/Roboto.ttf", 0)) << "a size of zero is refused";
}

/*
 * Draws a thick polyline into an offscreen buffer and samples pixels on both sides of its edges,
 * then checks smoothing on point coordinates alone, for an open and a closed line.
 */
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofPixels.h"
#include "ofPolyline.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

namespace {
// Reads the red channel only, which is enough for red lines on black.
bool lit(const ofPixels &pixels, int x, int y) { return pixels.at(x, y, 0) > 128; }
} // namespace

class Polyline : public GLTest {};

TEST_F(Polyline, WideLinesAreStripsWithMitredCorners) {
  ofFbo fbo;
  fbo.allocate(64, 64, GL_RGBA);
  fbo.begin();
  ofClear(0, 0, 0, 255);
  ofSetColor(255, 0, 0);
  ofSetLineWidth(6);
  ofPolyline line;
  line.addVertex(10, 20);
  line.addVertex(50, 20);
  line.addVertex(50, 60);
  line.draw();
  // Line width is global drawing state, so it is put back for whatever draws next.
  ofSetLineWidth(1);
  fbo.end();
  ofPixels pixels;
  fbo.readToPixels(pixels);
  // Width 6 centred on y = 20 covers 17 to 23: rows 18 and 22 are lit, 14 and 25 are not. The
  // vertical part covers x = 47 to 53 likewise.
  EXPECT_TRUE(lit(pixels, 30, 18));
  EXPECT_TRUE(lit(pixels, 30, 22));
  EXPECT_FALSE(lit(pixels, 30, 25));
  EXPECT_FALSE(lit(pixels, 30, 14));
  EXPECT_TRUE(lit(pixels, 52, 40));
  EXPECT_FALSE(lit(pixels, 56, 40));
  // The outer corner is filled by the mitre.
  EXPECT_TRUE(lit(pixels, 52, 18));
  EXPECT_FALSE(lit(pixels, 5, 20));
}

TEST_F(Polyline, SmoothingFlattensAZigzagAndKeepsTheEnds) {
  ofPolyline zigzag;
  for (int i = 0; i < 9; i++) zigzag.addVertex(i * 10.0f, i % 2 ? 10.0f : 0.0f);
  auto smooth = zigzag.getSmoothed(2, 0.5f);
  ASSERT_EQ(smooth.size(), zigzag.size());
  EXPECT_EQ(smooth[0], zigzag[0]);
  EXPECT_EQ(smooth[8], zigzag[8]);
  // Points 2 to 6 have two neighbours on each side. Unsmoothed, each lies exactly 5 from the
  // middle height.
  for (size_t i = 2; i < 7; i++) EXPECT_LT(std::abs(smooth[i].y - 5.0f), 2.5f) << i;
  // x stays evenly spaced inside, where both sides have their neighbours.
  EXPECT_FLOAT_EQ(smooth[4].x, 40.0f);

  ofPolyline square;
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}}) square.addVertex(x, y);
  square.close();
  auto rounded = square.getSmoothed(1);
  // Closing the line makes (10, 0) and (0, 10) both neighbours of the first corner, so it moves
  // inward on both axes instead of staying put as an open end does.
  EXPECT_GT(rounded[0].x, 0.0f);
  EXPECT_GT(rounded[0].y, 0.0f);
  EXPECT_EQ(square.getSmoothed(0)[0], square[0]);
}

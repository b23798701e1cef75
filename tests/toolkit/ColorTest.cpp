/*
 * Checks the HSB to RGB conversion with hue, saturation and brightness running from 0 to 255.
 */
#include "ofColor.h"

#include <gtest/gtest.h>

TEST(Color, HsbOnTheByteScale) {
  // Hue 85 is a third of the circle, and 255 comes round to red. Saturation 150 leaves 255 - 150 =
  // 105 in green and blue.
  struct Case {
    float hue, saturation, brightness;
    ofColor expected;
  } cases[] = {{0, 255, 255, {255, 0, 0}},      {85, 255, 255, {0, 255, 0}},    {170, 255, 255, {0, 0, 255}},
               {0, 0, 200, {200, 200, 200}},    {255, 255, 255, {255, 0, 0}},   {0, 150, 255, {255, 105, 105}}};
  for (auto &c : cases) {
    ofColor color;
    color.setHsb(c.hue, c.saturation, c.brightness, 128);
    EXPECT_NEAR(color.r, c.expected.r, 1) << c.hue << " " << c.saturation;
    EXPECT_NEAR(color.g, c.expected.g, 1) << c.hue << " " << c.saturation;
    EXPECT_NEAR(color.b, c.expected.b, 1) << c.hue << " " << c.saturation;
    EXPECT_EQ(color.a, 128);
  }
}

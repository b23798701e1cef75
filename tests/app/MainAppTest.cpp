#include "app/MainApp.h"

#include <gtest/gtest.h>

// At pixel scale 2 the minimum width once compared screen units and set pixels, halving the
// window's height every frame.
TEST(MainAppWindow, ANarrowWindowWidensToFiveHundredScreenUnitsKeepingItsHeight) {
  struct Case {
    int width, height, scale;
    std::optional<std::pair<int, int>> expected;
  };
  const Case cases[] = {
      {499, 700, 1, std::pair{500, 700}},
      {500, 700, 1, std::nullopt},
      {800, 1400, 2, std::pair{1000, 1400}},
      {1000, 1400, 2, std::nullopt},
      {1200, 900, 3, std::pair{1500, 900}},
  };
  for (const Case &c : cases) {
    auto shape = MainApp::widenedWindowShape(c.width, c.height, c.scale);
    EXPECT_EQ(shape, c.expected) << c.width << "x" << c.height << " at scale " << c.scale;
    // Applying the new shape settles: the next frame changes nothing.
    if (shape) EXPECT_FALSE(MainApp::widenedWindowShape(shape->first, shape->second, c.scale));
  }
}

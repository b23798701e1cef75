/*
 * Saves a small one-colour picture, builds strands on it and reads their previews back to check
 * size and brightness. The preview queue is shared by the whole process, so its deferred setting
 * decides whether a preview is drawn during construction or at a later drain, and the test sets it
 * before each strand that depends on it.
 */
#include "online/AvailableStrand.h"
#include "core/PreviewQueue.h"
#include "ofImage.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

class AvailableStrandGLTest : public GLTest {};

TEST_F(AvailableStrandGLTest, PreviewIsThePictureDarkenedByHalf) {
  // Drawn at once, whatever an app started earlier in this process left the queue at.
  PreviewQueue::getService()->setDeferred(false);
  PreviewQueue::getService()->drain();
  TempFolder folder;
  ofPixels pixels;
  pixels.allocate(8, 8, 4);
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) pixels.setColor(x, y, 200, 100, 50, 255);
  std::string path = folder.path() + "/preview.png";
  ASSERT_TRUE(ofSaveImage(pixels, path));

  AvailableStrand strand("Chain", folder.path() + "/chain.json", path, "id");
  ASSERT_EQ(strand.preview->getWidth(), 426);
  ASSERT_EQ(strand.preview->getHeight(), 240);
  ofPixels out;
  strand.preview->readToPixels(out);
  // The first and last pixels and one inside, so a picture that fails to fill the 426 by 240
  // preview is noticed. Half of 200, 100, 50 is 100, 50, 25, give or take 2 for rounding.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{425, 239}, std::pair{200, 120}}) {
    EXPECT_NEAR(out.at(x, y, 0), 100, 2);
    EXPECT_NEAR(out.at(x, y, 1), 50, 2);
    EXPECT_NEAR(out.at(x, y, 2), 25, 2);
  }

  AvailableStrand missing("Chain", "", folder.path() + "/none.png", "id2");
  EXPECT_TRUE(missing.preview->isAllocated());

  // In the running app the picture waits for the preview queue; the tile's name does not.
  PreviewQueue::getService()->setDeferred(true);
  AvailableStrand later("Chain", folder.path() + "/chain.json", path, "id3");
  // Kept to compare after the drain: drawing must fill this same texture, or a tile holding the
  // name would show another one.
  GLuint name = later.preview->getTexture().getId();
  EXPECT_NE(name, 0u);
  EXPECT_FALSE(later.preview->isAllocated());
  PreviewQueue::getService()->setDeferred(false);
  PreviewQueue::getService()->drain();
  ASSERT_TRUE(later.preview->isAllocated());
  EXPECT_EQ(later.preview->getTexture().getId(), name);
  later.preview->readToPixels(out);
  EXPECT_NEAR(out.at(200, 120, 0), 100, 2);
}

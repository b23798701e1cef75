/*
 * Checks lookup of interface pictures by file name and the mipmapped textures made from them. The
 * service scans images/icons once in setup, and each picture it lists owns a decoded image and a
 * GL texture. The second test builds an Image directly and reads its levels back from GL.
 */
#include "core/ImageService.h"
#include "support/GLTestContext.h"
#include "support/ScopedDataRoot.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

TEST_F(GLTest, ImageServiceLooksPicturesUpByExactFileName) {
  TempFolder folder;
  ScopedDataRoot root(folder.path());
  auto white = [](int, int) { return ofColor(255); };
  writePicture(folder.path() + "/images/icons/undo.png", 32, 32, white);
  // This file has the same name but another size, so the width of 32 checked below also proves
  // which of the two was loaded.
  writePicture(folder.path() + "/images/icons/previews/undo.png", 8, 8, white);

  ImageService service;
  EXPECT_EQ(service.imageForName("undo.png"), nullptr) << "nothing before setup";
  service.setup();
  ASSERT_EQ(service.images.size(), 1u) << "the previews folder is not a picture";
  auto undo = service.imageForName("undo.png");
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo, service.imageForName("undo.png"));
  EXPECT_EQ(undo->name, "undo.png");
  EXPECT_EQ(undo->image.getWidth(), 32);
  EXPECT_NE(undo->textureId, 0u);
  // The extension and the letter case both count, and an unknown name gives null.
  for (const char *missing : {"undo", "Undo.png", "redo.png"}) EXPECT_EQ(service.imageForName(missing), nullptr) << missing;

  // Mipmapped, so widgets can draw the picture smaller than its file.
  GLint minFilter = 0;
  glBindTexture(GL_TEXTURE_2D, undo->textureId);
  // The filter is read from the texture bound to the target, so the picture's texture has to be
  // bound first.
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
}

TEST_F(GLTest, ImageMipmapsHalveDownToOnePixelAndAverageThePicture) {
  TempFolder folder;
  // Left half red, right half blue, opaque; 8 x 4 gives levels 8x4, 4x2, 2x1, 1x1.
  std::string path = folder.path() + "/split.png";
  writePicture(path, 8, 4, [](int x, int) { return x < 4 ? ofColor(255, 0, 0) : ofColor(0, 0, 255); });
  Image image("split.png", path);
  ASSERT_NE(image.textureId, 0u);

  glBindTexture(GL_TEXTURE_2D, image.textureId);
  GLint maxLevel = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
  // Levels count from 0, so four levels end at 3.
  EXPECT_EQ(maxLevel, 3);
  const int sizes[][2] = {{8, 4}, {4, 2}, {2, 1}, {1, 1}};
  for (int level = 0; level < 4; level++) {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, sizes[level][0]) << "level " << level;
    EXPECT_EQ(height, sizes[level][1]) << "level " << level;
  }
  // The 2x1 level keeps the halves apart; the last pixel is their mix.
  unsigned char two[8], one[4];
  // Rows come back without padding, so the 2x1 level fills exactly 8 bytes and the 1x1 level 4.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, two);
  glGetTexImage(GL_TEXTURE_2D, 3, GL_RGBA, GL_UNSIGNED_BYTE, one);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Byte 0 is the left pixel's red and byte 6, which is 4 + 2, the right pixel's blue.
  EXPECT_GT(two[0], 200);
  EXPECT_GT(two[6], 200);
  // Averaging 255 and 0 gives about 127; the margin of 12 leaves room for differences in filtering
  // and rounding.
  EXPECT_NEAR(one[0], 127, 12);
  EXPECT_NEAR(one[2], 127, 12);
  EXPECT_EQ(one[3], 255);

  // A missing file yields an empty result instead of an exception.
  EXPECT_TRUE(Image::decode(folder.path() + "/none.png").empty());
  EXPECT_EQ(Image("none.png", folder.path() + "/none.png").textureId, 0u) << "a file that cannot be read has no texture";
}

/*
 * Writes pictures into a temporary data root and checks that ImageService loads them in setup()
 * and then finds them by exact file name only.
 */
#include "app/ImageService.h"
#include "support/GLTestContext.h"
#include "support/ScopedDataRoot.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

TEST_F(GLTest, ImageServiceLooksPicturesUpByExactFileName) {
  TempFolder folder;
  ScopedDataRoot root(folder.path());
  auto white = [](int, int) { return ofColor(255); };
  writePicture(folder.path() + "/images/icons/undo.png", 32, 32, white);
  // Same file name but 8 pixels wide instead of 32, so the width checked below tells which of the
  // two was loaded.
  writePicture(folder.path() + "/images/icons/previews/undo.png", 8, 8, white);

  ImageService service;
  EXPECT_EQ(service.imageForName("undo.png"), nullptr) << "nothing before setup";
  service.setup();
  ASSERT_EQ(service.images.size(), 1u) << "the previews folder is not a picture";
  auto undo = service.imageForName("undo.png");
  ASSERT_NE(undo, nullptr);
  // A second lookup returns the same object rather than loading the picture again.
  EXPECT_EQ(undo, service.imageForName("undo.png"));
  EXPECT_EQ(undo->name, "undo.png");
  EXPECT_EQ(undo->image.getWidth(), 32);
  EXPECT_NE(undo->textureId, 0u);
  // No extension is added and case matters.
  for (const char *missing : {"undo", "Undo.png", "redo.png"}) EXPECT_EQ(service.imageForName(missing), nullptr) << missing;

  // Mipmapped, so widgets can draw the picture smaller than its file.
  GLint minFilter = 0;
  glBindTexture(GL_TEXTURE_2D, undo->textureId);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
}

/*
 * Checks the catalogue of textures read from shaders/textures. Asking for the list or the names
 * loads it on first use, while a lookup by name only searches what is already loaded. Each texture
 * keeps its picture in a frame buffer, which the tests read back for orientation and wrapping.
 */
#include "core/TextureService.h"
#include "support/GLTestContext.h"
#include "support/ScopedDataRoot.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

#include "ofPixels.h"

namespace {

// Each test has an empty data root of its own; the folder is declared first because the root is
// built from its path.
class TextureServiceTest : public GLTest {
protected:
  TempFolder folder;
  ScopedDataRoot root{folder.path()};

  std::string texturePath(const std::string &file) const { return folder.path() + "/shaders/textures/" + file; }
  void writeSolid(const std::string &file, ofColor colour) {
    writePicture(texturePath(file), 4, 4, [&](int, int) { return colour; });
  }
};

} // namespace

TEST_F(TextureServiceTest, ListsPicturesSortedByNameAndSkipsOtherFiles) {
  writeSolid("wood.png", ofColor(120, 80, 40));
  writeSolid("Stone.jpg", ofColor(128));
  writeSolid("photo.jpeg", ofColor(0, 0, 255));
  writeSolid("abc.png", ofColor(0, 255, 0));
  folder.write("shaders/textures/notes.txt", "not a picture");
  // This one has a picture's extension but cannot be decoded, so it must be left out as well.
  folder.write("shaders/textures/broken.png", "not a png either");

  TextureService service;
  EXPECT_EQ(service.textureForName("wood"), nullptr) << "looking up does not load the catalogue";
  // Capitals come first in byte order, which puts "Stone" before "abc".
  EXPECT_EQ(service.textureNames(), (std::vector<std::string>{"Stone", "abc", "photo", "wood"}));
  EXPECT_TRUE(service.loaded);

  auto textures = service.textures();
  ASSERT_EQ(textures.size(), 4u);
  // Index 3 is "wood", the last of the four sorted names.
  EXPECT_EQ(service.textureForName("wood"), textures[3]);
  EXPECT_EQ(service.textureForName("wood"), service.textures()[3]) << "copies share the textures";
  // Names are kept without their extension and compared with their case.
  EXPECT_EQ(service.textureForName("wood.png"), nullptr);
  EXPECT_EQ(service.textureForName("Wood"), nullptr);
}

// Both files stay in the list under one name, and the lookup stops at the first. Which file that
// is does not matter here.
TEST_F(TextureServiceTest, SameNameWithTwoExtensionsAnswersTheFirstListed) {
  writeSolid("grain.png", ofColor(255, 0, 0));
  writeSolid("grain.jpg", ofColor(0, 0, 255));
  TextureService service;
  auto textures = service.textures();
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures[0]->name, "grain");
  EXPECT_EQ(textures[1]->name, "grain");
  EXPECT_EQ(service.textureForName("grain"), textures[0]);
}

TEST_F(TextureServiceTest, FrameBufferHoldsThePictureUprightAndRepeats) {
  // The top two rows are red and the bottom two blue, so a picture stored upside down would swap
  // the colours checked below.
  writePicture(texturePath("halves.png"), 6, 4, [](int, int y) { return y < 2 ? ofColor(255, 0, 0) : ofColor(0, 0, 255); });
  TextureService service;
  ASSERT_EQ(service.textures().size(), 1u);
  auto texture = service.textureForName("halves");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->path, "shaders/textures/halves.png");
  EXPECT_EQ(texture->fbo.getWidth(), 6);
  EXPECT_EQ(texture->fbo.getHeight(), 4);

  ofPixels pixels;
  texture->fbo.readToPixels(pixels);
  EXPECT_EQ(pixels.at(0, 0, 0), 255);
  EXPECT_EQ(pixels.at(0, 0, 2), 0);
  // The opposite corner, last column and last row, must be blue without any red.
  EXPECT_EQ(pixels.at(5, 3, 0), 0);
  EXPECT_EQ(pixels.at(5, 3, 2), 255);

  GLint wrapS = 0, wrapT = 0;
  // Wrapping belongs to the texture behind the frame buffer, so that one is bound for the query.
  glBindTexture(GL_TEXTURE_2D, texture->fbo.getTexture().getId());
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(wrapS, GL_REPEAT);
  EXPECT_EQ(wrapT, GL_REPEAT);
}

// A missing folder counts as loaded with nothing in it, and a lookup then gives null.
TEST_F(TextureServiceTest, MissingFolderGivesAnEmptyLoadedCatalogue) {
  TextureService service;
  EXPECT_TRUE(service.textureNames().empty());
  EXPECT_TRUE(service.loaded);
  EXPECT_EQ(service.textureForName("Granite"), nullptr);
}

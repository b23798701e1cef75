/*
 * Checks the 500 by 500 picture made from an icon, either plain or used as a mask over a texture.
 * Setting the icon or the texture redraws the frame buffer at once, and the tests read its pixels
 * back after each change. The icons are half opaque and half transparent, so a pixel on either
 * side of the middle tells which shape was drawn.
 */
#include "core/ImageTexture.h"
#include "support/GLTestContext.h"
#include "support/ScopedDataRoot.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

#include "ofPixels.h"
#include "support/SourcePaths.h"

#include <filesystem>

namespace {

// Folder comes before root because the root takes its path. The shaders are copied into the
// temporary data root, since the drawing code loads them from there.
class ImageTextureTest : public GLTest {
protected:
  TempFolder folder;
  ScopedDataRoot root{folder.path()};
  std::shared_ptr<ofShader> solidColor = std::make_shared<ofShader>();

  void SetUp() override {
    GLTest::SetUp();
    std::filesystem::create_directories(folder.path() + "/shaders");
    for (const char *program : {"Mask.frag", "SolidColor.frag"})
      std::filesystem::copy_file(sourceDir() + "/data/shaders/" + program,
                                 folder.path() + "/shaders/" + program);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no icon is built with a
    // shader that failed to load.
    ASSERT_TRUE(solidColor->load("shaders/SolidColor"));
  }

  // An icon whose left (or right) half is opaque white and the rest transparent.
  std::shared_ptr<Icon> halfIcon(const std::string &name, int width, int height, bool left) {
    std::string path = "images/Test/" + name;
    // Comparing with the flag flips the test: at width 64, true makes columns 0 to 31 white and
    // false makes columns 32 to 63 white.
    auto half = [=](int x, int) { return (x < width / 2) == left ? ofColor(255) : ofColor(0, 0); };
    writePicture(folder.path() + "/" + path, width, height, half);
    writePicture(folder.path() + "/images/Test/previews/" + name, 8, 8, half);
    return std::make_shared<Icon>(name, path, "images/Test/previews/" + name, "Test", solidColor);
  }

  static ofPixels read(const ImageTexture &picture) {
    ofPixels pixels;
    picture.frameBuffer->readToPixels(pixels);
    return pixels;
  }

  // Compares the four channels one by one, so a failure shows which of them differs, with the
  // position.
  static void expectColour(const ofPixels &pixels, int x, int y, ofColor expected) {
    EXPECT_EQ(pixels.at(x, y, 0), expected.r) << x << "," << y;
    EXPECT_EQ(pixels.at(x, y, 1), expected.g) << x << "," << y;
    EXPECT_EQ(pixels.at(x, y, 2), expected.b) << x << "," << y;
    EXPECT_EQ(pixels.at(x, y, 3), expected.a) << x << "," << y;
  }
};

} // namespace

TEST_F(ImageTextureTest, PlainPictureStretchesAnyIconOver500By500) {
  // One source is smaller than the frame and one larger with a 2:1 shape; both must fill the
  // square without keeping their proportions.
  for (auto [width, height] : {std::pair{64, 64}, std::pair{2000, 1000}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    auto icon = halfIcon(std::to_string(width) + ".png", width, height, true);
    ImageTexture picture(icon);
    picture.setIcon(icon);
    EXPECT_EQ(picture.frameBuffer->getWidth(), 500);
    EXPECT_EQ(picture.frameBuffer->getHeight(), 500);
    ofPixels pixels = read(picture);
    // Away from the edges, where the repeating picture blends with its other side.
    expectColour(pixels, 20, 20, ofColor(255));
    // The halves meet at column 250, so 220 lies inside the white half and 280 outside it.
    expectColour(pixels, 220, 480, ofColor(255));
    EXPECT_EQ(pixels.at(280, 20, 3), 0);
    EXPECT_EQ(pixels.at(480, 480, 3), 0);
  }
}

TEST_F(ImageTextureTest, MaskedPictureTakesItsColoursFromTheTexture) {
  writePicture(folder.path() + "/shaders/textures/green.png", 8, 8, [](int, int) { return ofColor(0, 200, 0); });
  auto green = std::make_shared<Texture>("green", "shaders/textures/green.png");
  auto left = halfIcon("left.png", 64, 64, true);
  ImageTexture picture(left);
  picture.setIcon(left);

  picture.setTexture(green);
  ofPixels masked = read(picture);
  // The white of the icon is gone: it now gives only the shape, and the texture gives the colour.
  expectColour(masked, 100, 250, ofColor(0, 200, 0));
  EXPECT_EQ(masked.at(400, 250, 3), 0);

  // Null takes the texture away and brings the icon's own colours back.
  picture.setTexture(nullptr);
  expectColour(read(picture), 100, 250, ofColor(255));

  picture.setTexture(green);
  // Changing the icon while a texture is set must redraw through the mask: column 400 turns green
  // and column 100 becomes transparent.
  picture.setIcon(halfIcon("right.png", 64, 64, false));
  ofPixels swapped = read(picture);
  expectColour(swapped, 400, 250, ofColor(0, 200, 0));
  EXPECT_EQ(swapped.at(100, 250, 3), 0);
}

TEST_F(ImageTextureTest, UnreadableIconLeavesTheFrameTransparent) {
  // No file is written at either path, so there is nothing to load.
  auto icon = std::make_shared<Icon>("gone.png", "images/Test/gone.png", "images/Test/previews/gone.png", "Test", solidColor);
  ImageTexture picture(icon);
  picture.setIcon(icon);
  EXPECT_EQ(read(picture).at(250, 250, 3), 0);
}

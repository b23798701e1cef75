/*
 * Checks how pictures under images become a catalogue of icons, and how an icon's preview is
 * drawn. Each test writes its own icons into a temporary data root, then runs setup, which scans
 * the category folders and renders the previews through the Solid Color shader on the GL context.
 */
#include "core/IconService.h"
#include "support/GLTestContext.h"
#include "support/ScopedDataRoot.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

#include "ofPixels.h"
#include "ofShader.h"
#include "support/SourcePaths.h"

#include <filesystem>

namespace {

// The folder is declared before the root that points at it. The shader is copied in because the
// data root no longer leads to the real data folder.
class IconServiceTest : public GLTest {
protected:
  TempFolder folder;
  ScopedDataRoot root{folder.path()};

  void SetUp() override {
    GLTest::SetUp();
    std::filesystem::create_directories(folder.path() + "/shaders");
    std::filesystem::copy_file(sourceDir() + "/data/shaders/SolidColor.frag",
                               folder.path() + "/shaders/SolidColor.frag");
  }
  // An icon with its preview: a red square on transparent black.
  void writeIcon(const std::string &category, const std::string &name) {
    // Opaque red fills pixels 4 to 11 of 16 both ways, and the rest has zero alpha.
    auto redSquare = [](int x, int y) { return x >= 4 && x < 12 && y >= 4 && y < 12 ? ofColor(255, 0, 0) : ofColor(0, 0); };
    writePicture(folder.path() + "/images/" + category + "/" + name, 16, 16, redSquare);
    writePicture(folder.path() + "/images/" + category + "/previews/" + name, 16, 16, redSquare);
  }
};

} // namespace

TEST_F(IconServiceTest, CataloguesCategoryFoldersInOneListSortedByName) {
  writeIcon("Animals", "cat.png");
  writeIcon("Shapes", "arrow.png");
  writeIcon("icons", "undo.png");
  // Neither a picture outside a category folder nor a text file inside one may become an icon.
  writePicture(folder.path() + "/images/loose.png", 4, 4, [](int, int) { return ofColor(255); });
  folder.write("images/Animals/notes.txt", "not an icon");

  IconService service;
  service.setup();
  auto icons = service.icons();
  // The order runs across categories: arrow from Shapes comes before cat from Animals, so the
  // folders do not group the list.
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_EQ(icons[0]->name, "arrow.png");
  EXPECT_EQ(icons[0]->category, "Shapes");
  EXPECT_EQ(icons[1]->name, "cat.png");
  EXPECT_EQ(icons[1]->category, "Animals");
  EXPECT_EQ(icons[1]->path, "images/Animals/cat.png");
  EXPECT_EQ(icons[1]->previewPath, "images/Animals/previews/cat.png");
  EXPECT_EQ(icons[2]->name, "undo.png");
  EXPECT_EQ(icons[2]->category, "icons");
  EXPECT_EQ(service.icons(), icons) << "the list keeps its objects";
}

TEST_F(IconServiceTest, PreviewIsTheWhitenedPictureAt100By100) {
  writeIcon("Animals", "cat.png");
  // The Solid Color effect shares the compiled program and may have left it colouring the
  // see-through parts.
  ofShader effect;
  ASSERT_TRUE(effect.load("shaders/SolidColor"));
  // Uniform values stay with a GL program after it is unbound, so a value set here would still
  // hold when the preview is drawn, unless the preview sets its own.
  effect.begin();
  effect.setUniform1i("colorTransparentPixels", 1);
  effect.end();
  IconService service;
  service.setup();
  ASSERT_EQ(service.icons().size(), 1u);
  const ofFbo &preview = service.icons()[0]->preview;
  EXPECT_EQ(preview.getWidth(), 100);
  EXPECT_EQ(preview.getHeight(), 100);

  ofPixels pixels;
  preview.readToPixels(pixels);
  // The square covers a quarter to three quarters of the picture.
  for (int c = 0; c < 4; c++) EXPECT_EQ(pixels.at(50, 50, c), 255) << "channel " << c;
  // Pixel 5 of 100 falls on source pixel 0 and pixel 95 on source pixel 15, both outside the
  // square.
  EXPECT_EQ(pixels.at(5, 5, 3), 0);
  EXPECT_EQ(pixels.at(95, 95, 3), 0);
}

TEST_F(IconServiceTest, MissingImagesFolderGivesNoIcons) {
  IconService service;
  service.setup();
  EXPECT_TRUE(service.icons().empty());
}

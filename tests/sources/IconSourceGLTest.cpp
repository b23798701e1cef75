/*
 * Checks that an icon source stretches its picture over the frame, and what it shows when its
 * index has no icon. Each source gets its index before it joins the service, then a rendered frame
 * draws it and the tests read the buffers back. The icon catalogue is shared state: the second
 * test swaps it for an empty one and has to load it again at the end.
 */
#include "core/IconService.h"
#include "ofFbo.h"
#include "ofUtils.h"
#include "sources/IconSource.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/TempFolder.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

namespace {
std::shared_ptr<IconSource> addIcon(const std::string &id, int icon) {
  auto source = std::static_pointer_cast<IconSource>(VideoSourceService::getService()->makeIconVideoSource("", id, 0, 0, 0));
  source->iconSettings->icon->setIntValue(icon);
  VideoSourceService::getService()->addVideoSource(source, id, 0);
  return source;
}
} // namespace

class IconSourceGL : public GraphGLTest {};

TEST_F(IconSourceGL, TheSquareIconPictureIsStretchedOverTheWholeFrame) {
  auto source = addIcon("icon", 0);
  renderFrame();
  ASSERT_EQ(source->fbo->getWidth(), Width);
  ofPixels frame, picture;
  source->fbo->readToPixels(frame);
  source->imageTexture->frameBuffer->readToPixels(picture);
  // Every frame pixel shows the picture's pixel at the same fraction of width and height;
  // edges may differ by the filtering of the eightfold shrink.
  int opaque = 0, probes = 0, differing = 0;
  for (int y = 0; y < Height; y++)
    for (int x = 0; x < Width; x++) {
      // Samples at pixel centres, taking the picture as 500 x 500: on a 64 x 32 frame, pixel (0,
      // 0) maps to (3, 7) and (63, 31) to (496, 492).
      int px = int((x + 0.5f) * 500 / Width), py = int((y + 0.5f) * 500 / Height);
      opaque += frame.at(x, y, 3) > 128;
      differing += std::abs(frame.at(x, y, 3) - picture.at(px, py, 3)) > 40;
      probes++;
    }
  // A twentieth of the 2048 probes is 102. The opaque count is needed as well, because a blank
  // frame would match a blank picture.
  EXPECT_LT(differing, probes / 20);
  EXPECT_GT(opaque, probes / 20) << "the icon shows";
}

TEST_F(IconSourceGL, AnIndexPastTheCatalogueOrAnEmptyCatalogueDoesNotCrash) {
  auto first = addIcon("first", 0);
  auto past = addIcon("past", 5000);
  renderFrame();
  EXPECT_EQ(past->imageTexture->currentIcon, first->imageTexture->currentIcon) << "the first icon stands in";

  TempFolder empty;
  ofSetDataPathRoot(empty.path() + "/");
  IconService::getService()->loadIcons();
  auto none = addIcon("none", 3);
  renderFrame();
  // An EXPECT, not an ASSERT, so that a mismatch still reaches the two lines that restore the
  // catalogue.
  EXPECT_EQ(readPixel(*none->fbo, 5, 5), Clear);
  ofSetDataPathRoot(sourceDir() + "/data/");
  IconService::getService()->loadIcons();
}

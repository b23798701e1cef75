/*
 * Checks where an image source draws its picture and how it copes with a new resolution, a missing
 * file and a frame buffer that cannot be allocated. Plain green pictures are written to a
 * temporary folder, so a green pixel in the source's frame buffer means covered and a black one
 * means bare. Most tests build the source through the service; the last goes through the command
 * executor. The resolution lives in a shared service, so tests that change it set it back.
 */
#include "core/LayoutStateService.h"
#include "editor/CommandExecutor.h"
#include "ofFbo.h"
#include "sources/ImageSource.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

namespace {
// Opaque, so a bare pixel must have full alpha as well as no colour.
const Rgba Black = {0, 0, 0, 255};

struct Placement {
  const char *name;
  const char *picture;  // "tall" 8 x 16 or "wide" 32 x 8, on a 64 x 32 frame
  // 0 is standard, 1 fill, 2 fit, 3 fill + aspect. Fit takes the smaller ratio: tall doubles to 16
  // x 32 and wide to 64 x 16. Fill + aspect takes the larger: tall grows eightfold to 64 x 128,
  // wide fourfold to 128 x 32.
  int mode;
  // X and Y are fractions of the frame and place the top left corner: 0.5, 0.5 is (32, 16), where
  // the tall picture at scale 2 reaches exactly to (64, 32). X 1 starts at 64, just past the right
  // edge.
  float scale, x, y;
  // Centring ignores X and Y: the tall picture then spans 28 to 36 across and 8 to 24 down. The
  // flips mirror the whole frame, so a picture in the top left corner moves to the bottom, and
  // with both flips to the bottom right.
  bool center, verticalFlip, horizontalFlip;
  // Pixels that must be green and pixels that must be black. Probes keep at least a pixel off the
  // edges; an empty outside list means the picture covers the frame.
  std::vector<std::pair<int, int>> inside, outside;
};

// Probes of the drawn rectangle; the frame is 64 x 32 (aspect 2).
const std::vector<Placement> Placements = {
    {"standard at its own size in the corner", "tall", 0, 1, 0, 0, false, false, false, {{1, 1}, {6, 14}}, {{10, 4}, {4, 18}}},
    {"standard centred whatever X and Y", "tall", 0, 1, 0.9f, 0.9f, true, false, false, {{29, 9}, {34, 22}}, {{26, 16}, {37, 16}, {31, 6}}},
    {"standard scaled and moved", "tall", 0, 2, 0.5f, 0.5f, false, false, false, {{33, 17}, {46, 30}}, {{30, 20}, {50, 20}, {40, 14}}},
    {"standard at X 1 is out of sight", "tall", 0, 1, 1, 0, false, false, false, {}, {{62, 2}, {4, 4}}},
    {"fill stretches over the frame", "tall", 1, 1, 0, 0, false, false, false, {{1, 1}, {62, 30}}, {}},
    {"fit of a tall picture fills the height", "tall", 2, 1, 0, 0, false, false, false, {{1, 1}, {14, 30}}, {{18, 16}, {60, 2}}},
    {"fit of a wide picture fills the width", "wide", 2, 1, 0, 0, false, false, false, {{1, 1}, {62, 14}}, {{32, 18}, {2, 30}}},
    {"fill + aspect of a tall picture overflows at the bottom", "tall", 3, 1, 0, 0, false, false, false, {{1, 1}, {62, 30}}, {}},
    {"fill + aspect of a wide picture overflows to the right", "wide", 3, 1, 0, 0, false, false, false, {{1, 1}, {62, 30}}, {}},
    {"vertical flip mirrors the position too", "tall", 0, 1, 0, 0, false, true, false, {{1, 17}, {6, 30}}, {{4, 8}}},
    {"both flips turn the placement half round", "tall", 0, 1, 0, 0, false, true, true, {{57, 17}, {62, 30}}, {{4, 8}, {60, 8}}},
    {"an unknown mode is standard", "tall", 7, 1, 0, 0, false, false, false, {{1, 1}}, {{10, 4}, {60, 30}}},
};
} // namespace

class ImageSourceGL : public GraphGLTest {};

TEST_F(ImageSourceGL, PlacementTable) {
  TempFolder folder;
  auto green = [](int, int) { return ofColor(0, 255, 0); };
  writePicture(folder.path() + "/tall.png", 8, 16, green);
  writePicture(folder.path() + "/wide.png", 32, 8, green);
  // The row's name doubles as the source id, so names in the table should stay distinct. Sources
  // of earlier rows are not removed, but each row reads only its own frame buffer.
  for (const auto &p : Placements) {
    SCOPED_TRACE(p.name);
    auto source = std::static_pointer_cast<ImageSource>(VideoSourceService::getService()->makeImageVideoSource(
        p.picture, folder.path() + "/" + p.picture + ".png", p.name, 0, 0, 0));
    source->mode->setIntValue(p.mode);
    source->scale->setValue(p.scale);
    source->translateX->setValue(p.x);
    source->translateY->setValue(p.y);
    source->center->setBoolValue(p.center);
    source->verticalFlip->setBoolValue(p.verticalFlip);
    source->horizontalFlip->setBoolValue(p.horizontalFlip);
    VideoSourceService::getService()->addVideoSource(source, p.name, 0);
    renderFrame();
    for (auto [x, y] : p.inside) EXPECT_EQ(readPixel(*source->fbo, x, y), Green) << x << "," << y;
    for (auto [x, y] : p.outside) EXPECT_EQ(readPixel(*source->fbo, x, y), Black) << x << "," << y;
  }
}

TEST_F(ImageSourceGL, ANewResolutionReallocatesAndAMissingPictureStaysBlack) {
  TempFolder folder;
  writePicture(folder.path() + "/p.png", 4, 4, [](int, int) { return ofColor(0, 255, 0); });
  auto shown = VideoSourceService::getService()->makeImageVideoSource("p", folder.path() + "/p.png", "shown", 0, 0, 0);
  // none.png is never written, so this source has no picture to load.
  auto missing = VideoSourceService::getService()->makeImageVideoSource("m", folder.path() + "/none.png", "missing", 0, 0, 0);
  VideoSourceService::getService()->addVideoSource(shown, "shown", 0);
  VideoSourceService::getService()->addVideoSource(missing, "missing", 0);
  // The size changes after both sources were added, and the single render that follows must
  // already give a 40 x 20 frame buffer.
  LayoutStateService::getService()->resolutionSize = ImVec2(40, 20);
  renderFrame();
  EXPECT_EQ(shown->fbo->getWidth(), 40);
  EXPECT_EQ(readPixel(*shown->fbo, 1, 1), Green);
  EXPECT_EQ(readPixel(*missing->fbo, 1, 1), Black);
  LayoutStateService::getService()->resolutionSize = ImVec2(Width, Height);
}

TEST_F(ImageSourceGL, AFrameBufferThatCannotBeAllocatedIsLoggedAndTriedAgain) {
  TempFolder folder;
  writePicture(folder.path() + "/p.png", 4, 4, [](int, int) { return ofColor(0, 255, 0); });
  // Wider than any texture the GL allows: the allocation fails as it would without GPU memory.
  LayoutStateService::getService()->resolutionSize = ImVec2(1 << 20, Height);
  auto source = VideoSourceService::getService()->makeImageVideoSource("p", folder.path() + "/p.png", "image", 0, 0, 0);
  // Capturing starts before the source is added, so the message is caught whether adding or
  // rendering logs it.
  testing::internal::CaptureStdout();
  VideoSourceService::getService()->addVideoSource(source, "image", 0);
  renderFrame();
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("ImageSource image: no frame buffer could be allocated"), std::string::npos) << log;
  EXPECT_FALSE(source->fbo->isAllocated()) << "it shows nothing";

  LayoutStateService::getService()->resolutionSize = ImVec2(Width, Height);
  renderFrame();
  EXPECT_EQ(readPixel(*source->fbo, 1, 1), Green) << "the next frame allocates again";
  // glGetError() hands back one recorded error per call, so it is called until none is left;
  // otherwise the failed allocation's errors would surface in a later check.
  while (glGetError() != GL_NO_ERROR) {
  }
}

TEST_F(ImageSourceGL, ADroppedPictureShowsWithoutAnError) {
  TempFolder folder;
  writePicture(folder.path() + "/p.png", 4, 4, [](int, int) { return ofColor(0, 255, 0); });
  testing::internal::CaptureStdout();
  auto source = CommandExecutor::getService()->addImageVideoSource("p.png", folder.path() + "/p.png");
  renderFrame();
  // Ends the capture before the ASSERT, which leaves the test at once on failure and would
  // otherwise leave stdout captured.
  std::string log = testing::internal::GetCapturedStdout();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(readPixel(*source->frame(), 1, 1), Green);
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  // The executor is shared, so this keeps the added picture's command out of a later test's undo
  // stack.
  CommandExecutor::getService()->clear();
}

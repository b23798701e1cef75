/*
 * Drives webcam sources against FakeCameras and checks the pixels, camera mode, device names and
 * camera counts that result. Each test creates its FakeCameras before adding a source, since
 * device indices refer to positions in that list. Picture tests keep updating the video source
 * service until the grabber has a new frame, then read one pixel of the source's fbo.
 */
#include "core/LayoutStateService.h"
#include "ofFbo.h"
#include "sources/VideoSourceService.h"
#include "sources/WebcamSource.h"
#include "support/Services.h"
#include "support/FakeCameras.h"
#include "support/GraphGLTest.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<WebcamSource> addCamera(const std::string &id, int device) {
  // The cast has no runtime check, so it relies on this factory call making a WebcamSource.
  auto source = std::static_pointer_cast<WebcamSource>(sources()->makeWebcamVideoSource("Camera", device, id, 0, 0, 0));
  sources()->addVideoSource(source, id, 0);
  return source;
}

// Renders frames until the camera's first image is on show.
Rgba firstImage(const std::shared_ptr<WebcamSource> &source) {
  waitUntil([&] {
    sources()->updateVideoSources();
    return source->grabber.isFrameNew();
  });
  return readPixel(*source->fbo, 10, 10);
}

FakeCamera mjpegCamera(std::string name, uint8_t r, uint8_t g, uint8_t b) {
  // Both modes share a format and differ in size, so the grabber's width alone (64 or 320) tells
  // which one was picked.
  return {std::move(name), r, g, b, OF_CAMERA_MJPEG, {{OF_CAMERA_MJPEG, 64, 32, 30}, {OF_CAMERA_MJPEG, 320, 240, 30}}};
}
} // namespace

class WebcamSourceGL : public GraphGLTest {};

TEST_F(WebcamSourceGL, YuyvAndMjpegCamerasDeliverTheirPictures) {
  FakeCameras cameras({{"Red YUYV", 255, 0, 0}, mjpegCamera("Blue MJPEG", 0, 0, 255)});
  EXPECT_TRUE(near(firstImage(addCamera("red", 0)), Red, 6));
  auto blue = addCamera("blue", 1);
  EXPECT_TRUE(near(firstImage(blue), Blue, 6));
  EXPECT_EQ(blue->grabber.getMode().width, 64) << "the mode nearest to the output size";
  EXPECT_EQ(blue->deviceNames, (std::vector<std::string>{"Red YUYV", "Blue MJPEG"}));
}

TEST_F(WebcamSourceGL, ADeviceIndexPastTheEndOpensTheLastCamera) {
  FakeCameras cameras({{"A", 255, 0, 0}, {"B", 0, 255, 0}});
  // Only indices 0 and 1 exist here, so 7 has to end at 1, camera B, whose picture is green.
  auto source = addCamera("camera", 7);
  EXPECT_EQ(cameras.record().lastOpened, 1);
  EXPECT_TRUE(near(firstImage(source), Green, 6));
}

TEST_F(WebcamSourceGL, RemovingOrReplacingASourceClosesItsCameraForGood) {
  FakeCameras cameras({{"A", 255, 0, 0}});
  addCamera("camera", 0);
  EXPECT_EQ(cameras.record().openCount, 1);
  addCamera("camera", 0);
  EXPECT_EQ(cameras.record().openCount, 1) << "the source replaced under the same id let go of its camera";
  sources()->removeVideoSource("camera");
  EXPECT_EQ(cameras.record().openCount, 0);
  // Taken after the removal, so that only an opening caused by the notification can change the
  // number.
  int opens = cameras.record().opens;
  LayoutStateService::getService()->notifyObservers();
  EXPECT_EQ(cameras.record().opens, opens) << "a removed camera is not opened again";
}

TEST_F(WebcamSourceGL, WithoutCamerasTheSourceShowsNothingAndOffersNoChoice) {
  FakeCameras cameras({});
  auto source = addCamera("camera", 0);
  // A single update has to do: firstImage would wait for a new frame that no camera delivers.
  sources()->updateVideoSources();
  EXPECT_FALSE(source->grabber.isInitialized());
  EXPECT_TRUE(source->deviceNames.empty());
  EXPECT_FALSE(source->fbo->isAllocated());
}

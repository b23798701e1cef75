#include "sources/AsyncPixelReader.h"

#include "ofGraphics.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

namespace {
// Frame n: a pattern that differs in every pixel and every frame.
void renderFrame(ofFbo &fbo, int n) {
  fbo.begin();
  ofClear(0, 0, 0, 255);
  int w = int(fbo.getWidth()), h = int(fbo.getHeight());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ofSetColor((x * 40 + n * 7) % 256, (y * 50 + n * 13) % 256, (x + y + n) * 9 % 256, 255);
      ofDrawRectangle(float(x), float(y), 1, 1);
    }
  fbo.end();
}

// The frame buffer's content in the reader's layout, read the plain blocking way.
ofPixels expectedPixels(ofFbo &fbo, int channels) {
  ofPixels pixels;
  pixels.allocate(int(fbo.getWidth()), int(fbo.getHeight()), channels);
  fbo.readToPixels(pixels);
  return pixels;
}

void expectSamePixels(const ofPixels &actual, const ofPixels &expected) {
  ASSERT_EQ(actual.getWidth(), expected.getWidth());
  ASSERT_EQ(actual.getHeight(), expected.getHeight());
  ASSERT_EQ(actual.getNumChannels(), expected.getNumChannels());
  ASSERT_EQ(std::vector<uint8_t>(actual.getData(), actual.getData() + actual.size()),
            std::vector<uint8_t>(expected.getData(), expected.getData() + expected.size()));
}
} // namespace

// Every behaviour holds for both kinds of ring storage.
class AsyncPixelReaderTest : public GLTest, public ::testing::WithParamInterface<AsyncPixelReader::Storage> {};

INSTANTIATE_TEST_SUITE_P(Storage, AsyncPixelReaderTest,
                         ::testing::Values(AsyncPixelReader::Storage::PackBuffers,
                                           AsyncPixelReader::Storage::ClientMemory));

TEST_P(AsyncPixelReaderTest, DeliversEachFrameTwoCallsLaterExactlyAsRendered) {
  // Odd widths check packed rows for one and three channels.
  struct Case {
    int imageType, channels, width, height;
  };
  for (Case c : {Case{OF_IMAGE_COLOR_ALPHA, 4, 16, 9}, Case{OF_IMAGE_COLOR, 3, 7, 5}, Case{OF_IMAGE_GRAYSCALE, 1, 5, 3}}) {
    SCOPED_TRACE(c.channels);
    ofFbo fbo;
    fbo.allocate(c.width, c.height);
    AsyncPixelReader reader(3, GetParam());
    std::vector<ofPixels> rendered;
    ofPixels delivered;
    for (int n = 0; n < 6; ++n) {
      renderFrame(fbo, n);
      rendered.push_back(expectedPixels(fbo, c.channels));
      bool got = reader.readPixels(fbo, delivered, c.imageType);
      if (n < 2) {
        EXPECT_FALSE(got) << "no frame yet on call " << n;
        EXPECT_FALSE(delivered.isAllocated());
        continue;
      }
      ASSERT_TRUE(got) << n;
      expectSamePixels(delivered, rendered[n - 2]);
    }
  }
}

TEST_P(AsyncPixelReaderTest, ANewSizeStartsOverAndEachFrameKeepsTheSizeItWasReadAt) {
  ofFbo fbo;
  fbo.allocate(8, 4);
  AsyncPixelReader reader(3, GetParam());
  ofPixels delivered;
  for (int n = 0; n < 3; ++n) {
    renderFrame(fbo, n);
    reader.readPixels(fbo, delivered, OF_IMAGE_COLOR_ALPHA);
  }
  // Another byte size: the buffers are remade and hold nothing for two calls.
  ofFbo larger;
  larger.allocate(10, 6);
  renderFrame(larger, 10);
  ofPixels frame10 = expectedPixels(larger, 4);
  delivered.setColor(0, 0, 1, 2, 3, 4);
  EXPECT_FALSE(reader.readPixels(larger, delivered, OF_IMAGE_COLOR_ALPHA));
  EXPECT_FALSE(reader.readPixels(larger, delivered, OF_IMAGE_COLOR_ALPHA));
  EXPECT_EQ(delivered.getWidth(), 8);  // left as it was
  EXPECT_EQ(delivered.at(0, 0, 3), 4);
  ASSERT_TRUE(reader.readPixels(larger, delivered, OF_IMAGE_COLOR_ALPHA));
  expectSamePixels(delivered, frame10);

  // The same byte size turned on its side keeps the buffers; frames still come out upright.
  ofFbo turned;
  turned.allocate(6, 10);
  renderFrame(turned, 20);
  ofPixels frame20 = expectedPixels(turned, 4);
  ASSERT_TRUE(reader.readPixels(turned, delivered, OF_IMAGE_COLOR_ALPHA));
  EXPECT_EQ(delivered.getWidth(), 10);
  EXPECT_EQ(delivered.getHeight(), 6);
  ASSERT_TRUE(reader.readPixels(turned, delivered, OF_IMAGE_COLOR_ALPHA));
  ASSERT_TRUE(reader.readPixels(turned, delivered, OF_IMAGE_COLOR_ALPHA));
  expectSamePixels(delivered, frame20);
}

TEST_P(AsyncPixelReaderTest, UnknownImageTypeIsRefusedAndLeavesThePixels) {
  ofFbo fbo;
  fbo.allocate(4, 4);
  renderFrame(fbo, 1);
  AsyncPixelReader reader(1, GetParam());  // one buffer: every call delivers its own frame
  ofPixels pixels;
  pixels.allocate(2, 2, 3);
  pixels.setColor(1, 1, 9, 8, 7);
  EXPECT_FALSE(reader.readPixels(fbo, pixels, 3));
  EXPECT_EQ(pixels.getWidth(), 2);
  EXPECT_EQ(pixels.at(1, 1, 0), 9);
  ASSERT_TRUE(reader.readPixels(fbo, pixels, OF_IMAGE_COLOR_ALPHA));
  expectSamePixels(pixels, expectedPixels(fbo, 4));
}

TEST_P(AsyncPixelReaderTest, DrainsTheFramesStillInTheRingInOrderAndResetForgetsThem) {
  ofFbo fbo;
  fbo.allocate(6, 4);
  AsyncPixelReader reader(3, GetParam());
  std::vector<ofPixels> rendered;
  ofPixels delivered;
  for (int n = 0; n < 4; ++n) {
    renderFrame(fbo, n);
    rendered.push_back(expectedPixels(fbo, 4));
    reader.readPixels(fbo, delivered, OF_IMAGE_COLOR_ALPHA);
  }
  expectSamePixels(delivered, rendered[1]);
  // The last two reads are still in the ring: they come out oldest first, once each.
  ASSERT_TRUE(reader.readNext(delivered));
  expectSamePixels(delivered, rendered[2]);
  ASSERT_TRUE(reader.readNext(delivered));
  expectSamePixels(delivered, rendered[3]);
  EXPECT_FALSE(reader.readNext(delivered));

  // After a reset a new run starts with its own first frame, never with an older one.
  renderFrame(fbo, 7);
  reader.readPixels(fbo, delivered, OF_IMAGE_COLOR_ALPHA);
  reader.reset();
  renderFrame(fbo, 8);
  ofPixels frame8 = expectedPixels(fbo, 4);
  EXPECT_FALSE(reader.readPixels(fbo, delivered, OF_IMAGE_COLOR_ALPHA));
  ASSERT_TRUE(reader.readNext(delivered));
  expectSamePixels(delivered, frame8);
}

TEST_P(AsyncPixelReaderTest, ReadsAFrameRenderedInAnotherContextOfTheShareGroup) {
  // An output window reads the frames the main window renders: frame buffer objects are not
  // shared between contexts, their textures are.
  ofFbo fbo;
  fbo.allocate(5, 3);
  renderFrame(fbo, 3);
  ofPixels expected = expectedPixels(fbo, 4);
  glFinish();
  ofGLFWWindowSettings settings;
  settings.setSize(16, 16);
  settings.visible = false;
  settings.shareContextWith = GLTestContext::window();
  ofAppGLFWWindow second(settings);
  ASSERT_TRUE(second.isValid());
  second.makeCurrent();
  ofPixels delivered;
  {
    AsyncPixelReader reader(1, GetParam());
    ASSERT_TRUE(reader.readPixels(fbo, delivered, OF_IMAGE_COLOR_ALPHA));
  }
  GLTestContext::makeCurrent();
  expectSamePixels(delivered, expected);
}

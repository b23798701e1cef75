#include "sources/AsyncPixelReader.h"

#include "ofGraphics.h"
#include "support/GLTestContext.h"
#include "support/PatternSource.h"

#include <array>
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

// BT.709 in video range from RGB, as an encoder takes it.
std::array<double, 3> videoYuv(double r, double g, double b) {
  double y = (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255.0;
  return {16 + 219 * y, 128 + 224 * (b / 255.0 - y) / 1.8556, 128 + 224 * (r / 255.0 - y) / 1.5748};
}

TEST_P(AsyncPixelReaderTest, ReadsScaledAndAsI420PlanesOnTheGpu) {
  // Four flat quadrants, so a scaled read keeps each colour away from the seams.
  ofFbo fbo;
  fbo.allocate(32, 16);
  const std::array<Rgba, 4> quadrants = {Rgba{250, 20, 20, 255}, Rgba{20, 200, 60, 255}, Rgba{30, 40, 230, 255},
                                         Rgba{240, 240, 240, 255}};
  fbo.begin();
  for (int q = 0; q < 4; ++q) {
    ofSetColor(quadrants[q][0], quadrants[q][1], quadrants[q][2]);
    ofDrawRectangle(float(q % 2 * 16), float(q / 2 * 8), 16, 8);
  }
  fbo.end();
  // The colour of the quadrant holding (x, y) of a width x height picture.
  auto quadrantAt = [&](int x, int y, int width, int height) { return quadrants[(y * 2 / height) * 2 + x * 2 / width]; };

  AsyncPixelReader reader(1, GetParam());
  ofPixels scaled;
  ASSERT_TRUE(reader.readPixels(fbo, scaled, OF_IMAGE_COLOR_ALPHA, 8, 4));
  ASSERT_EQ(scaled.getWidth(), 8);
  ASSERT_EQ(scaled.getHeight(), 4);
  for (auto [x, y] : {std::pair{1, 0}, {6, 1}, {1, 3}, {6, 2}})
    for (int c = 0; c < 3; ++c) EXPECT_EQ(scaled.at(x, y, c), quadrantAt(x, y, 8, 4)[c]) << x << "," << y;

  // Full size, and an odd size that is rounded down to even.
  struct Case {
    int askedWidth, askedHeight, width, height;
  };
  for (Case c : {Case{0, 0, 32, 16}, Case{17, 9, 16, 8}}) {
    SCOPED_TRACE(std::to_string(c.askedWidth) + "x" + std::to_string(c.askedHeight));
    ofPixels planes;
    ASSERT_TRUE(reader.readPixels(fbo, planes, AsyncPixelReader::ImageI420, c.askedWidth, c.askedHeight));
    ASSERT_EQ(planes.getNumChannels(), 1);
    ASSERT_EQ(planes.getWidth(), c.width);
    ASSERT_EQ(planes.getHeight(), c.height * 3 / 2);
    const uint8_t *y = planes.getData(), *u = y + c.width * c.height, *v = u + c.width * c.height / 4;
    for (int py = 0; py < c.height; ++py)
      for (int px = 0; px < c.width; ++px) {
        Rgba rgb = quadrantAt(px, py, c.width, c.height);
        auto yuv = videoYuv(rgb[0], rgb[1], rgb[2]);
        ASSERT_NEAR(y[py * c.width + px], yuv[0], 1) << px << "," << py;
        if (px % 2 || py % 2) continue;
        int chroma = py / 2 * (c.width / 2) + px / 2;
        ASSERT_NEAR(u[chroma], yuv[1], 1) << px << "," << py;
        ASSERT_NEAR(v[chroma], yuv[2], 1) << px << "," << py;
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
  EXPECT_FALSE(reader.readPixels(fbo, pixels, AsyncPixelReader::ImageI420 + 1));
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

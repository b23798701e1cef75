/*
 * Checks the rings of past frames that feedback reads: when a ring owns frames, who may write to
 * it and how an offset maps to age. A ring gets its frames when the service is given a consumer
 * for it, and from then on each push writes at writeIndex and moves it on. Reads count from
 * writeIndex, so offset 0 is the oldest entry and 29 the newest. A ring without frames passes its
 * reads on to the service's default ring, which is blank.
 */
#include "core/LayoutStateService.h"
#include "graph/FeedbackSource.h"
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "params/VideoSourceSettings.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>

namespace {

// Registered with the service, so calls such as resizeAll reach it, while the returned pointer
// keeps it alive even after it is removed there.
std::shared_ptr<FeedbackSource> registeredRing(const std::string &id) {
  auto ring = std::make_shared<FeedbackSource>(id, std::make_shared<VideoSourceSettings>(id, 0));
  rings()->registerFeedbackSource(ring);
  return ring;
}

// A frame whose red channel counts the pushes.
std::shared_ptr<ofFbo> numberedFrame(int number) {
  auto frame = std::make_shared<ofFbo>();
  frame->allocate(GraphGLTest::Width, GraphGLTest::Height, GL_RGBA);
  fillFrame(*frame, {number, 0, 0, 255});
  return frame;
}
} // namespace

class Feedback : public GraphGLTest {};

TEST_F(Feedback, DefaultRingHasThirtyBlankFrames) {
  auto ring = rings()->defaultFeedbackSource;
  ASSERT_TRUE(ring);
  ASSERT_EQ(ring->frames.size(), 30u);
  EXPECT_EQ(readPixel(*ring->frames[0], 0, 0), Clear);
}

TEST_F(Feedback, RingIsWrittenOnlyWhileConsumedAndOffsetZeroIsTheOldest) {
  auto ring = registeredRing("ring");
  // Nobody reads the ring yet, so this push is dropped: no frames are made and the index stays.
  ring->pushFrame(numberedFrame(1));
  EXPECT_TRUE(ring->frames.empty());
  EXPECT_EQ(ring->writeIndex, 0);

  rings()->setConsumer("consumer", ring);
  ASSERT_EQ(ring->frames.size(), 30u);
  // Thirty pushes fill every entry once and bring the index back round to 0.
  for (int i = 1; i <= 30; i++) ring->pushFrame(numberedFrame(i));
  EXPECT_EQ(ring->writeIndex, 0);
  EXPECT_EQ(readPixel(*ring->frame(0), 0, 0)[0], 1);
  EXPECT_EQ(readPixel(*ring->frame(29), 0, 0)[0], 30);

  // This overwrites entry 0, which held 1. With the index at 1, offset 0 is entry 1 with the value
  // 2, and offset 29 is (1 + 29) % 30 = 0, the new frame.
  ring->pushFrame(numberedFrame(31));
  EXPECT_EQ(ring->writeIndex, 1);
  EXPECT_EQ(readPixel(*ring->frame(0), 0, 0)[0], 2);
  EXPECT_EQ(readPixel(*ring->frame(29), 0, 0)[0], 31);

  // A second consumer of the same ring keeps its history.
  rings()->setConsumer("other", ring);
  EXPECT_EQ(readPixel(*ring->frame(29), 0, 0)[0], 31);
}

TEST_F(Feedback, RingWithoutFramesReadsTheDefaultRing) {
  auto ring = registeredRing("ring");
  ASSERT_TRUE(ring->frames.empty());
  // Compares pointers: the default ring's own frame is handed out, not a copy.
  EXPECT_EQ(ring->frame(5), rings()->defaultFeedbackSource->frame(5));
  EXPECT_TRUE(ring->texture(0).isAllocated());

  // A consumed ring whose node was removed has lost its frames: the same fallback.
  rings()->setConsumer("consumer", ring);
  rings()->removeFeedbackSource("ring");
  // The consumer is still entered although the frames are gone, so being consumed does not prove
  // that a ring has frames.
  EXPECT_TRUE(ring->isConsumed());
  EXPECT_EQ(ring->frame(0), rings()->defaultFeedbackSource->frame(0));
}

TEST_F(Feedback, ResizeAllClearsOnlyRingsThatHaveFrames) {
  auto idle = registeredRing("idle");
  auto busy = registeredRing("busy");
  rings()->setConsumer("consumer", busy);
  busy->pushFrame(numberedFrame(7));

  rings()->resizeAll();

  EXPECT_TRUE(idle->frames.empty());
  ASSERT_EQ(busy->frames.size(), 30u);
  // Clearing wipes the pixels but keeps the write position. Offset 29 is therefore still entry 0,
  // where the 7 was.
  EXPECT_EQ(busy->writeIndex, 1);
  EXPECT_EQ(readPixel(*busy->frame(29), 0, 0), Clear);
}

TEST_F(Feedback, ResolutionChangeRemakesAConsumedRingAtItsNextPush) {
  auto ring = registeredRing("ring");
  rings()->setConsumer("consumer", ring);
  ring->pushFrame(numberedFrame(3));
  // Changing the resolution does not touch the ring by itself; the next push notices the new size.
  LayoutStateService::getService()->resolutionSize = ImVec2(Width * 2, Height);
  ring->pushFrame(numberedFrame(4));
  EXPECT_EQ(ring->frames.front()->getWidth(), Width * 2);
  // The index goes on from 1 and does not restart. Offset 0 is now entry 2, not yet written, which
  // must be blank and not leftover memory.
  EXPECT_EQ(ring->writeIndex, 2);
  EXPECT_EQ(readPixel(*ring->frame(0), 0, 0), Clear);
}

TEST_F(Feedback, ShadersAndSourcesPushTheirFramesIntoConsumedRings) {
  auto source = addPatternSource();
  auto shader = ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
  ShaderChainerService::getService()->makeConnection(source, shader, ConnectionTypeSource, 0, 0, false);
  // The consumers have to be there before the frame is rendered, or both pushes would be dropped.
  rings()->setConsumer("shader reader", shader->feedbackDestination);
  rings()->setConsumer("source reader", source->feedbackDestination);
  EXPECT_EQ(shader->feedbackDestination->settings, source->settings);

  renderFrame();

  EXPECT_TRUE(near(readPixel(*shader->feedbackDestination->frame(29), 40, 20), White));
  EXPECT_TRUE(near(readPixel(*source->feedbackDestination->frame(29), 5, 5), Red));

  // Push mode 0 stops only this ring: its index stays at 1 while the source's moves to 2.
  shader->feedbackDestination->pushMode = 0;
  renderFrame();
  EXPECT_EQ(shader->feedbackDestination->writeIndex, 1);
  EXPECT_EQ(source->feedbackDestination->writeIndex, 2);
}

/*
 * Checks that renders run at once or wait in a queue that is worked off within a time budget.
 */
#include "core/PreviewQueue.h"

#include <gtest/gtest.h>

#include <string>

TEST(PreviewQueue, DeferredRendersWaitInOrderWithTheFirstScreensPicturesAhead) {
  PreviewQueue *queue = PreviewQueue::getService();
  queue->setDeferred(false);
  std::string order;
  queue->enqueue([&] { order += "a"; });
  EXPECT_EQ(order, "a") << "not deferred: drawn at once";

  queue->setDeferred(true);
  queue->enqueue([&] { order += "b"; });
  queue->enqueue([&] { order += "c"; });
  // Each call goes to the very front, so T, added last, runs before S, then b and c follow.
  queue->enqueueFirst([&] { order += "S"; });
  queue->enqueueFirst([&] { order += "T"; });
  EXPECT_EQ(queue->pending(), 4u);
  queue->runFor(0);
  EXPECT_EQ(order, "aT") << "one render at least, whatever the budget";
  queue->drain();
  EXPECT_EQ(order, "aTSbc");
  queue->setDeferred(false);
}

#include "platform/linux/SerialQueue.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

TEST(SerialQueueTest, RunsTasksInOrderOnOneThreadAndDrainsOnDestruction) {
  std::vector<int> order;
  std::thread::id worker;
  {
    SerialQueue queue("test");
    for (int i = 0; i < 50; ++i) queue.async([&, i] { order.push_back(i); });
    queue.sync([&] { worker = std::this_thread::get_id(); });
    EXPECT_NE(worker, std::this_thread::get_id());
    // A task that waits for the queue from the queue itself runs in place instead of hanging.
    bool inner = false;
    queue.sync([&] { queue.sync([&] { inner = queue.isCurrent(); }); });
    EXPECT_TRUE(inner);
    for (int i = 50; i < 100; ++i) queue.async([&, i] { order.push_back(i); });
  }
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST(SerialQueueTest, ATaskMayDestroyItsOwnQueueAndLaterTasksAreDropped) {
  auto queue = std::make_unique<SerialQueue>("test");
  std::promise<void> destroyed;
  bool laterRan = false;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  queue->async([&] {
    released.wait();
    queue.reset();
    destroyed.set_value();
  });
  // The later task's token goes when the task is dropped, or after it ran: then it is decided.
  std::promise<void> laterGone;
  std::shared_ptr<void> token(nullptr, [&](void *) { laterGone.set_value(); });
  queue->async([&laterRan, token] { laterRan = true; });
  token.reset();
  release.set_value();
  destroyed.get_future().wait();
  ASSERT_EQ(laterGone.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_FALSE(laterRan);
}

#include "app/MainApp.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(TaskQueue, RunsTasksFromSeveralThreadsOncePerFrameInPostingOrder) {
  MainApp app(nullptr);
  std::mutex orderMutex;
  std::vector<int> posted, ran;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; i++) {
        int value = t * 1000 + i;
        std::lock_guard<std::mutex> lock(orderMutex);
        posted.push_back(value);
        app.postToMainThread([&ran, value] { ran.push_back(value); });
      }
    });
  for (auto &thread : threads) thread.join();
  EXPECT_TRUE(ran.empty()) << "posting never runs a task";
  app.runMainThreadTasks();
  EXPECT_EQ(ran, posted);
  app.runMainThreadTasks();
  EXPECT_EQ(ran.size(), posted.size()) << "each task runs exactly once";
}

TEST(TaskQueue, TaskPostedByATaskWaitsForTheNextFrame) {
  MainApp app(nullptr);
  std::vector<std::string> ran;
  app.postToMainThread([&] {
    ran.push_back("outer");
    theApp->postToMainThread([&] { ran.push_back("inner"); });
  });
  app.runMainThreadTasks();
  EXPECT_EQ(ran, std::vector<std::string>{"outer"});
  app.runMainThreadTasks();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST(TaskQueue, ThrowingOrEmptyTaskDoesNotStopTheOthers) {
  MainApp app(nullptr);
  int ran = 0;
  app.postToMainThread([] { throw std::runtime_error("boom"); });
  app.postToMainThread(std::function<void()>());
  app.postToMainThread([&] { ran++; });
  EXPECT_NO_THROW(app.runMainThreadTasks());
  EXPECT_EQ(ran, 1);
}

#pragma once
#include <deque>
#include <functional>
#include <mutex>

// Work other threads hand to the main thread, which runs it at the start of its next update.
class TaskQueue {
public:
  // Any thread.
  void post(const std::function<void()> &task);
  // Main thread: runs every task queued so far, in posting order.
  void runAll();

private:
  std::deque<std::function<void()>> tasks;
  std::mutex mutex;
};

// The running app's queue; null while no app exists.
extern TaskQueue *mainThreadTasks;

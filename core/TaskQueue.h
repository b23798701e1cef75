#pragma once
#include <deque>
#include <functional>
#include <mutex>

// Work other threads hand to the main thread, which runs it at the start of its next update.
// Tasks are taken only while the queue is open.
class TaskQueue {
public:
  // Main thread: from now on tasks are taken.
  void open();
  // Main thread: drops the tasks still queued and every task posted from now on.
  void close();
  // Any thread: false when the queue is closed and the task was dropped.
  bool post(const std::function<void()> &task);
  // Main thread: runs every task queued so far, in posting order.
  void runAll();

private:
  std::deque<std::function<void()>> tasks;
  bool accepting = false;
  std::mutex mutex;
};

// The main thread's queue: one for the process, made on first use and never destroyed, so every
// thread that posts to it may do so at any time. The application opens it while it runs.
TaskQueue &mainThreadTasks();

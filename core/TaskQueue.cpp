#include "core/TaskQueue.h"

#include "core/Formatting.h"

#include <exception>

TaskQueue &mainThreadTasks() {
  // Never destroyed: a thread still posting at exit finds it.
  static TaskQueue *queue = new TaskQueue;
  return *queue;
}

void TaskQueue::open() {
  std::lock_guard<std::mutex> lock(mutex);
  accepting = true;
}

void TaskQueue::close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex);
    accepting = false;
    dropped.swap(tasks);
  }
  // The dropped tasks' captures are released here, outside the lock, in case one posts.
}

bool TaskQueue::post(const std::function<void()> &task) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!accepting) return false;
  tasks.push_back(task);
  return true;
}

void TaskQueue::runAll() {
  std::deque<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> lock(mutex);
    due.swap(tasks);
  }
  while (!due.empty()) {
    std::function<void()> task = std::move(due.front());
    due.pop_front();
    if (!task) continue;
    // One failing task must not take the others, or the program, down with it.
    try {
      task();
    } catch (const std::exception &e) {
      logMessage("Main-thread task failed: %s", e.what());
    } catch (...) {
      logMessage("Main-thread task failed with an unknown error");
    }
  }
}

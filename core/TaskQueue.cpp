#include "core/TaskQueue.h"

#include "core/Formatting.h"

#include <exception>

TaskQueue *mainThreadTasks = nullptr;

void TaskQueue::post(const std::function<void()> &task) {
  std::lock_guard<std::mutex> lock(mutex);
  tasks.push_back(task);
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

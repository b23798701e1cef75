#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>

// One worker thread that runs tasks in the order they were queued.
class SerialQueue {
public:
  // name: the worker thread's name as debuggers show it (at most 15 characters are kept).
  explicit SerialQueue(const std::string &name);
  // Runs what is still queued, then ends the worker. Destroyed by one of its own tasks,
  // it drops the tasks queued after that one, since their owner is going away.
  ~SerialQueue();
  SerialQueue(const SerialQueue &) = delete;
  SerialQueue &operator=(const SerialQueue &) = delete;

  void async(std::function<void()> task);
  // Runs the task on the worker and waits for it; runs it in place when called from the worker.
  void sync(const std::function<void()> &task);
  bool isCurrent() const;

private:
  struct State;
  std::shared_ptr<State> state;
  std::thread worker;
};

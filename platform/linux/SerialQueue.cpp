/*
 * Runs queued functions one at a time on one thread, through a State that the queue and the thread
 * share. async appends under the mutex and wakes the thread, which takes from the front; sync is
 * an async followed by a wait. The destructor sets stopping, which ends the loop once no task is
 * left.
 */
#include "SerialQueue.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <pthread.h>

struct SerialQueue::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> tasks;
  bool stopping = false;
};

SerialQueue::SerialQueue(const std::string &name) : state(std::make_shared<State>()) {
  // The worker keeps the state alive by itself so that it can outlive the queue when detached.
  worker = std::thread([state = state] {
    std::unique_lock<std::mutex> lock(state->mutex);
    while (true) {
      state->wake.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
      // Tests the tasks, not stopping: with two still queued when stopping is set, both run before
      // the thread ends.
      if (state->tasks.empty()) return;
      auto task = std::move(state->tasks.front());
      state->tasks.pop_front();
      // Unlocked while the task runs, so that it can call async, which takes the same mutex.
      lock.unlock();
      task();
      task = nullptr;  // release what the task captured before taking the lock again
      lock.lock();
    }
  });
  pthread_setname_np(worker.native_handle(), name.substr(0, 15).c_str());
}

SerialQueue::~SerialQueue() {
  bool fromWorker = isCurrent();
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->stopping = true;
    if (fromWorker) state->tasks.clear();
  }
  state->wake.notify_one();
  if (fromWorker)
    worker.detach();
  else
    worker.join();
}

void SerialQueue::async(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->tasks.push_back(std::move(task));
  }
  state->wake.notify_one();
}

void SerialQueue::sync(const std::function<void()> &task) {
  if (isCurrent()) {
    task();
    return;
  }
  std::promise<void> done;
  async([&] {
    task();
    done.set_value();
  });
  done.get_future().wait();
}

bool SerialQueue::isCurrent() const { return std::this_thread::get_id() == worker.get_id(); }

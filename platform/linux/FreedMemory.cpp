/*
 * Runs malloc_trim on one background thread, started by the first request and reused by later
 * ones. A request only sets a flag under the mutex; the thread clears it before trimming, so
 * several requests made during one trim lead to a single further one.
 */
#include "platform/linux/FreedMemory.h"

#include <condition_variable>
#include <malloc.h>
#include <mutex>
#include <thread>

namespace {
// The thread that trims, started on the first request and stopped at exit.
class Trimmer {
public:
  ~Trimmer() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
  }

  void request() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      requested = true;
      if (!thread.joinable()) thread = std::thread([this] { run(); });
    }
    wake.notify_one();
  }

private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
      wake.wait(lock, [this] { return requested || stopping; });
      // Stopping wins over a pending request, so exit waits at most for the trim under way.
      if (stopping) return;
      requested = false;
      // Unlocked while trimming, so request() never waits for malloc_trim.
      lock.unlock();
      malloc_trim(0);
      lock.lock();
    }
  }

  std::mutex mutex;
  std::condition_variable wake;
  bool requested = false;
  bool stopping = false;
  std::thread thread;
};
} // namespace

void returnFreedMemoryToSystem() {
  static Trimmer trimmer;
  trimmer.request();
}

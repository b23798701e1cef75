#include "platform/linux/FreedMemory.h"
#include "support/WaitUntil.h"

#include <condition_variable>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <mutex>
#include <thread>

namespace {
// Each trim of the C library's heap, as this program's stand-in sees it: the thread it ran on,
// and a gate that holds trims off the main thread until the test opens it.
struct Trims {
  std::mutex mutex;
  std::condition_variable opened;
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> threads;
  bool gateOpen = true;
} trims;
} // namespace

// Stands in for the C library's trim in this program: notes the call, waits at the gate when
// off the main thread (never on it, so a trim there cannot hang the test), then trims.
extern "C" int malloc_trim(size_t pad) {
  {
    std::unique_lock<std::mutex> lock(trims.mutex);
    trims.threads.push_back(std::this_thread::get_id());
    if (std::this_thread::get_id() != trims.mainThread)
      trims.opened.wait_for(lock, std::chrono::seconds(60), [] { return trims.gateOpen; });
  }
  static auto real = reinterpret_cast<int (*)(size_t)>(dlsym(RTLD_NEXT, "malloc_trim"));
  return real ? real(pad) : 0;
}

// The trim walks the whole heap (tens of milliseconds per hundred megabytes freed): the caller,
// the app's main thread, only asks for it and goes on while another thread trims; asked again
// meanwhile, that thread trims once more when done.
TEST(FreedMemory, TrimsOnAnotherThreadWithoutTheCallerWaiting) {
  auto trimCount = [] {
    std::lock_guard<std::mutex> lock(trims.mutex);
    return trims.threads.size();
  };
  {
    std::lock_guard<std::mutex> lock(trims.mutex);
    trims.mainThread = std::this_thread::get_id();
    trims.threads.clear();
    trims.gateOpen = false;
  }
  returnFreedMemoryToSystem();
  ASSERT_TRUE(waitUntil([&] { return trimCount() == 1; }));
  // The first trim is held at the gate: these requests return all the same.
  returnFreedMemoryToSystem();
  returnFreedMemoryToSystem();
  {
    std::lock_guard<std::mutex> lock(trims.mutex);
    EXPECT_NE(trims.threads.front(), trims.mainThread) << "the caller trimmed";
    trims.gateOpen = true;
  }
  trims.opened.notify_all();
  EXPECT_TRUE(waitUntil([&] { return trimCount() == 2; })) << "one more trim for the requests made meanwhile";
  std::lock_guard<std::mutex> lock(trims.mutex);
  for (auto &thread : trims.threads) EXPECT_NE(thread, trims.mainThread);
}

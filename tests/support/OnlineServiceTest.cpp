#include "support/OnlineServiceTest.h"

#include <chrono>
#include <thread>

void OnlineServiceTest::TearDown() {
  service.reset();
  server.stop();
}

void OnlineServiceTest::start() {
  server.start();
  service = std::make_unique<LibraryService>();
  service->setServer(server.baseUrl(), server.certPath());
}

bool OnlineServiceTest::runUntil(const std::function<bool()> &done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    app.runMainThreadTasks();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

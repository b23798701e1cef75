/*
 * Starts the server before the service that connects to it, and ends them in reverse order.
 */
#include "support/OnlineServiceTest.h"

#include "support/WaitUntil.h"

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
  return waitUntil([&] {
    // Tasks run before each check, so done sees their effects.
    app.runMainThreadTasks();
    return done();
  });
}

#pragma once
#include "app/MainApp.h"
#include "online/LibraryService.h"
#include "support/TempFolder.h"
#include "support/TestHttpsServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A LibraryService talking to a loopback HTTPS server of the test, in a fresh HOME, with an
// application object whose main-thread tasks the test runs.
class OnlineServiceTest : public ::testing::Test {
protected:
  // The service and the server end before the members of a derived fixture that their workers
  // and handlers use.
  void TearDown() override;
  // Starts the server and a service that trusts its certificate.
  void start();
  // Runs the main thread's tasks until done holds (or the wait's deadline passed).
  bool runUntil(const std::function<bool()> &done);

  TempHome home;
  MainApp app{nullptr};
  TestHttpsServer server;
  std::unique_ptr<LibraryService> service;
};

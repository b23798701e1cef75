#pragma once
#include "support/TempFolder.h"

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

// A PEM certificate and key made for this test run: self-signed, for 127.0.0.1 and localhost.
struct TestCertificate {
  explicit TestCertificate(const std::string &folder, const std::string &name = "server");
  std::string certPath;
  std::string keyPath;
};

// An HTTPS server on a free loopback port with its own certificate. Handlers are added to
// server before start(); certPath is what a client must trust.
class TestHttpsServer {
public:
  TestHttpsServer();
  ~TestHttpsServer();
  TestHttpsServer(const TestHttpsServer &) = delete;
  TestHttpsServer &operator=(const TestHttpsServer &) = delete;

  void start();
  // Stops listening and waits for the handlers; no handler runs afterwards.
  void stop();
  // "https://127.0.0.1:<port>".
  std::string baseUrl() const;
  const std::string &certPath() const { return certificate.certPath; }

  TempFolder folder;
  TestCertificate certificate;
  std::unique_ptr<httplib::SSLServer> server;
  int port = 0;

private:
  std::thread thread;
};

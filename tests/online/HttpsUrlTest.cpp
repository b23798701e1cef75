/*
 * Runs tables of URLs through parseHttpsUrl, one for addresses it must split and one for those it
 * must refuse. The parts come back through reference arguments, success through the return value,
 * and the reason for a refusal through standard output.
 */
#include "online/HttpsUrl.h"

#include <gtest/gtest.h>

// Without a port the answer is 443, and without a path it is "/". Query and fragment stay in the
// path, and an IPv6 host loses its brackets.
TEST(HttpsUrl, SplitsHostPortAndPath) {
  struct Case {
    std::string url, host;
    int port;
    std::string path;
  } cases[] = {
      {"https://example.com", "example.com", 443, "/"},
      {"https://example.com/", "example.com", 443, "/"},
      {"https://example.com/api/media?x=1#top", "example.com", 443, "/api/media?x=1#top"},
      {"https://127.0.0.1:8443", "127.0.0.1", 8443, "/"},
      {"https://example.com:9000/a/b", "example.com", 9000, "/a/b"},
      {"https://[::1]:8443/x", "::1", 8443, "/x"},
      {"https://[::1]/x", "::1", 443, "/x"},
  };
  for (const auto &c : cases) {
    std::string host, path;
    // Starts at a value no case expects, so a port left unset fails the comparison.
    int port = 0;
    ASSERT_TRUE(parseHttpsUrl(c.url, host, port, path)) << c.url;
    EXPECT_EQ(host, c.host) << c.url;
    EXPECT_EQ(port, c.port) << c.url;
    EXPECT_EQ(path, c.path) << c.url;
  }
}

// The scheme must be lower case, and ports 0 and 65536 lie just outside the accepted range. An
// empty port or one with trailing letters is refused too.
TEST(HttpsUrl, RefusesOtherSchemesEmptyHostsAndBadPorts) {
  struct Case {
    std::string url, message;
  } cases[] = {
      {"http://example.com/", "Error: URL does not start with https:// : http://example.com/"},
      {"HTTPS://example.com/", "Error: URL does not start with https:// : HTTPS://example.com/"},
      {"https:/", "Error: URL does not start with https:// : https:/"},
      {"https://", "Error: Could not parse host from HTTPS URL: https://"},
      {"https:///api", "Error: Could not parse host from HTTPS URL: https:///api"},
      {"https://:8443/", "Error: Could not parse host from HTTPS URL: https://:8443/"},
      {"https://host:0/", "Error: Could not parse port from HTTPS URL: https://host:0/"},
      {"https://host:65536/", "Error: Could not parse port from HTTPS URL: https://host:65536/"},
      {"https://host:/", "Error: Could not parse port from HTTPS URL: https://host:/"},
      {"https://host:80a/", "Error: Could not parse port from HTTPS URL: https://host:80a/"},
  };
  for (const auto &c : cases) {
    std::string host, path;
    int port = 0;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(parseHttpsUrl(c.url, host, port, path)) << c.url;
    // The whole output is compared, so a second message or a missing newline also fails.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message + "\n");
  }
}

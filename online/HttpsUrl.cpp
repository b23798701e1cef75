/*
 * Cuts an https address into its parts by position: the scheme must match exactly, the host part
 * runs to the first slash, and the port is split off before the brackets of an IPv6 host are
 * removed.
 */
#include "online/HttpsUrl.h"

#include "core/Formatting.h"

#include <algorithm>

namespace {
bool parsePort(const std::string &text, int &port) {
  // Five digits at most keep std::stoi from overflowing; "99999" passes here and fails the range
  // check below.
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  port = std::stoi(text);
  return port >= 1 && port <= 65535;
}
} // namespace

bool parseHttpsUrl(const std::string &url, std::string &host, int &port, std::string &path) {
  const std::string scheme = "https://";
  if (url.compare(0, scheme.size(), scheme) != 0) {
    logMessage("Error: URL does not start with https:// : %s", url.c_str());
    return false;
  }
  size_t slash = url.find('/', scheme.size());
  std::string authority = url.substr(scheme.size(), slash == std::string::npos ? std::string::npos : slash - scheme.size());
  path = slash == std::string::npos ? "/" : url.substr(slash);
  port = 443;
  // "[::1]:8443": the colon of the port follows the closing bracket of an IPv6 address.
  size_t bracket = authority.rfind(']');
  size_t colon = authority.rfind(':');
  // In "[::1]" the last colon stands before the bracket, so it belongs to the address and the port
  // stays 443.
  if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
    if (!parsePort(authority.substr(colon + 1), port)) {
      logMessage("Error: Could not parse port from HTTPS URL: %s", url.c_str());
      return false;
    }
    authority.resize(colon);
  }
  // The brackets only mark the host within the address; the caller gets "::1".
  if (authority.size() >= 2 && authority.front() == '[' && authority.back() == ']')
    authority = authority.substr(1, authority.size() - 2);
  host = authority;
  if (host.empty()) {
    logMessage("Error: Could not parse host from HTTPS URL: %s", url.c_str());
    return false;
  }
  return true;
}

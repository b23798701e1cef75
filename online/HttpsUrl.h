#pragma once
#include <string>

// Splits an "https://host[:port]/path" address: host without the port, the port (443 when none
// is written) and the path from its first "/" on, query included ("/" when there is none).
// False, with a logged message, for another scheme, an empty host or a port that is not 1 to 65535.
bool parseHttpsUrl(const std::string &url, std::string &host, int &port, std::string &path);

#include "UnreadableFile.h"

#include "ofUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {
// Places the file's bytes under "<path>.<kind>-<time>", or with "-2", "-3", ... after it where
// that name is taken. `place` returns 0, or the errno value it failed with (EEXIST for a name
// that is taken).
std::string placeBeside(const std::string &path, const char *kind, const std::function<int(const std::string &)> &place,
                        std::string &why) {
  std::string stamp = path + "." + kind + "-" + ofGetTimestampString("%Y%m%d-%H%M%S");
  int error = EEXIST;
  for (int attempt = 1; attempt <= 100 && error == EEXIST; ++attempt) {
    std::string beside = attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt);
    error = place(beside);
    if (!error) return beside;
  }
  why = std::strerror(error);
  return "";
}
} // namespace

int readWholeFile(const std::string &path, std::string &text) {
  text.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char block[65536];
  ssize_t got;
  while ((got = read(fd, block, sizeof block)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    text.append(block, size_t(got));
  }
  int error = got < 0 ? errno : 0;
  close(fd);
  if (error) text.clear();
  return error;
}

std::string keepUnreadableAside(const std::string &path, std::string &why) {
  return placeBeside(path, "unreadable", [&](const std::string &aside) {
    return link(path.c_str(), aside.c_str()) == 0 ? 0 : errno;
  }, why);
}

std::string keepBrokenCopy(const std::string &path, std::string &why) {
  return placeBeside(path, "broken", [&](const std::string &copy) {
    std::error_code error, ignored;
    if (std::filesystem::copy_file(path, copy, error)) return 0;
    if (error == std::errc::file_exists) return EEXIST;
    std::filesystem::remove(copy, ignored);  // a copy cut short by a failing read or a full disk is no copy
    return error.value();
  }, why);
}

#include "UnreadableFile.h"

#include "ofUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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
  std::string stamp = path + ".unreadable-" + ofGetTimestampString("%Y%m%d-%H%M%S");
  for (int attempt = 1; attempt <= 100; ++attempt) {
    std::string aside = attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt);
    if (link(path.c_str(), aside.c_str()) == 0) return aside;
    if (errno != EEXIST) break;
  }
  why = std::strerror(errno);
  return "";
}

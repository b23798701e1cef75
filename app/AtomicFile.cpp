/*
 * Writes the text to a new file beside the target, then renames it over the target, so a reader
 * finds either the old content or the complete new one. When a step fails, the temporary file is
 * removed and the target stays as it was.
 */
#include "app/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <iostream>
#include <unistd.h>

bool writeFileAtomically(const std::string &path, const std::string &text) {
  // Same directory as the target, because rename cannot cross file systems.
  std::string temporary = path + ".tmp-XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    std::cerr << "Cannot create a temporary file for " << path << ": " << std::strerror(errno) << std::endl;
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // mkstemp creates the file with mode 0600, hence the fchmod. The fsync comes before the rename
  // so that the new name does not reach the disk ahead of its data.
  bool ok = written == text.size() && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  std::cerr << "Cannot write " << path << ": " << std::strerror(errno) << std::endl;
  std::remove(temporary.c_str());
  return false;
}

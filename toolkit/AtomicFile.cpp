#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {
// The mode the replacement gets: the existing file's own (a workspace the user made private
// stays private), else what the user's umask allows for a new file. Its owner may always read
// and write it: a file of mode 000, say one restored from a backup, would otherwise pass its mode
// on to every save, and no start could read what was saved.
mode_t modeFor(const std::string &path) {
  const mode_t ownerReadsAndWrites = S_IRUSR | S_IWUSR;
  struct stat existing;
  if (::stat(path.c_str(), &existing) == 0) return (existing.st_mode & 07777) | ownerReadsAndWrites;
  // Reading the mask through umask() would change it for every thread for a moment.
  mode_t mask = 022;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Umask:", 0) == 0) mask = static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  return (0666 & ~mask) | ownerReadsAndWrites;
}
} // namespace

bool writeFileAtomically(const std::string &path, const std::string &text, std::string *why) {
  mode_t mode = modeFor(path);
  std::string temporary = path + ".tmp-XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    std::string reason = std::strerror(errno);
    std::cerr << "Cannot create a temporary file for " << path << ": " << reason << std::endl;
    if (why) *why = reason;
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  bool ok = written == text.size() && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  std::string reason = std::strerror(errno);
  std::cerr << "Cannot write " << path << ": " << reason << std::endl;
  if (why) *why = reason;
  std::remove(temporary.c_str());
  return false;
}

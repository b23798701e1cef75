#include "UnreadableFile.h"

#include "ofUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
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

// Copies the file to a new one of the same mode, by plain reads and writes, so that a failure
// comes back as the errno value that caused it (EFBIG, ENOSPC, EIO, ...), and EEXIST where the
// name is taken. A copy cut short is removed: it is no copy.
int copyFile(const std::string &from, const std::string &to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat status;
  int out = fstat(in, &status) == 0 ? open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
  if (out < 0) {
    int error = errno;
    close(in);
    return error;
  }
  int error = fchmod(out, status.st_mode & 07777) == 0 ? 0 : errno;
  char block[65536];
  while (!error) {
    ssize_t got = read(in, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error = got < 0 ? errno : 0;
      break;
    }
    for (ssize_t done = 0; done < got && !error;) {
      ssize_t put = write(out, block + done, size_t(got - done));
      if (put < 0 && errno != EINTR) error = errno;
      if (put > 0) done += put;
    }
  }
  if (close(out) != 0 && !error) error = errno;
  close(in);
  if (error) unlink(to.c_str());
  return error;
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
  return placeBeside(path, "broken", [&](const std::string &copy) { return copyFile(path, copy); }, why);
}

bool keepHeldBytes(const std::string &path, FileHold hold, std::string &kept, std::string &why) {
  std::string error;
  kept = hold == FileHold::Unreadable ? keepUnreadableAside(path, error) : keepBrokenCopy(path, error);
  if (!kept.empty()) return true;
  struct stat status;
  if (lstat(path.c_str(), &status) != 0 && errno == ENOENT) return true;
  why = (hold == FileHold::Unreadable ? "could not be read and cannot be kept aside (" : "could not be copied aside (") +
        error + ")";
  return false;
}

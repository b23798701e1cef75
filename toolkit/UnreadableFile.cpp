#include "UnreadableFile.h"

#include "ofUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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

// Copies the file to a new one of the same mode, and returns the errno value of the step that
// failed (EFBIG, ENOSPC, EIO, ...), EEXIST where the name is taken: the C++ library's copy tells
// a write cut short by a full disk only as EIO. A copy cut short is removed: it is no copy.
int copyFile(const std::string &from, const std::string &to) {
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) return errno;
  std::string text;
  struct stat status;
  int error = readWholeFile(from, text);
  if (!error && (stat(from.c_str(), &status) != 0 || fchmod(out, status.st_mode & 07777) != 0)) error = errno;
  for (size_t done = 0; !error && done < text.size();) {
    ssize_t put = write(out, text.data() + done, text.size() - done);
    if (put < 0 && errno != EINTR) error = errno;
    if (put > 0) done += size_t(put);
  }
  if (close(out) != 0 && !error) error = errno;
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

std::string heldFileKey(const std::string &path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) return path;
  fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
  if (error) folder = absolute.parent_path().lexically_normal();
  return (folder / absolute.filename()).string();
}

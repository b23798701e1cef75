#pragma once
#include <csignal>
#include <sys/resource.h>

// While it lives, no file this process writes grows past a size, as if the disk were full: a
// write beyond it fails with EFBIG (the signal that would otherwise end the process is ignored
// meanwhile). The limit and the signal's handling are put back as they were.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
  rlimit kept{};
  struct sigaction keptAction {};
};

#include "PlaceUnderName.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace fs = std::filesystem;

namespace {
// Renames the part to the name unless a file has it; errno tells why not.
bool renameWithoutReplacing(const fs::path &part, const fs::path &name) {
  if (renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  // A file system that cannot refuse by itself: looked at first, as no other writer is expected
  // at these names.
  std::error_code ec;
  if (fs::exists(name, ec)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(part.c_str(), name.c_str()) == 0;
}
} // namespace

fs::path placeUnderName(const fs::path &part, const fs::path &take, std::string &why) {
  for (int n = 0; n < 1000; ++n) {
    fs::path name = take;
    if (n > 0)
      name.replace_filename(take.stem().string() + " (recovered" + (n > 1 ? " " + std::to_string(n) : "") + ")" +
                            take.extension().string());
    if (renameWithoutReplacing(part, name)) return name;
    if (errno != EEXIST) break;
  }
  why = std::strerror(errno);
  return {};
}

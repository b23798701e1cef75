#include "MovieBoxes.h"

#include <filesystem>
#include <fstream>

namespace {
uint64_t bigEndian(const uint8_t *bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}
} // namespace

std::vector<MovieBox> readTopLevelBoxes(const std::string &path) {
  std::vector<MovieBox> boxes;
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return boxes;
  std::ifstream file(path, std::ios::binary);
  uint64_t offset = 0;
  uint8_t head[16];
  // A 32-bit big-endian size, then the type; size 1 means a 64-bit size follows.
  while (offset + 8 <= size && file.seekg(std::streamoff(offset)).read(reinterpret_cast<char *>(head), 8)) {
    uint64_t boxSize = bigEndian(head, 4);
    uint64_t headerSize = 8;
    if (boxSize == 1) {
      if (!file.read(reinterpret_cast<char *>(head + 8), 8)) break;
      boxSize = bigEndian(head + 8, 8);
      headerSize = 16;
    }
    if (boxSize < headerSize || boxSize > size - offset) break;
    boxes.push_back({std::string(reinterpret_cast<const char *>(head + 4), 4), offset, boxSize});
    offset += boxSize;
  }
  return boxes;
}

uint64_t endOfWholeFragments(const std::string &path) {
  uint64_t whole = 0;
  for (const MovieBox &box : readTopLevelBoxes(path))
    if (box.type == "mdat" || box.type == "mfra") whole = box.offset + box.size;
  return whole;
}

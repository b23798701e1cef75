#include "MovieBoxes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {
uint64_t bigEndian(const uint8_t *bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

// Whether FFmpeg reads a whole sample from the movie: a fragment's header and the first of its
// samples that the file holds to its last byte (a sample the file ends inside comes back marked
// corrupt).
bool playerFindsASample(const std::string &path) {
  AVFormatContext *input = avformat_alloc_context();
  if (!input) return false;
  input->flags |= AVFMT_FLAG_NOPARSE;  // the samples as stored; a parser only adds warnings on a cut one
  if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) return false;
  AVPacket *packet = av_packet_alloc();
  bool found = false;
  while (packet && !found && av_read_frame(input, packet) >= 0) {
    found = !(packet->flags & AV_PKT_FLAG_CORRUPT);
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  avformat_close_input(&input);
  return found;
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

bool readsWhole(const std::string &path, std::string &why) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  std::vector<char> block(1 << 20);
  ssize_t got;
  while ((got = read(fd, block.data(), block.size())) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      break;
    }
  }
  close(fd);
  return got == 0;
}

PartContents readPartContents(const std::string &path, std::string &why) {
  // Without a whole index ("moov") no player opens the movie; the common case of a take ended in
  // its first moment, spared FFmpeg's complaint about it.
  std::vector<MovieBox> boxes = readTopLevelBoxes(path);
  bool indexed = std::any_of(boxes.begin(), boxes.end(), [](const MovieBox &box) { return box.type == "moov"; });
  if (indexed && playerFindsASample(path)) return PartContents::Pictures;
  // Nothing found may be only what could not be read.
  return readsWhole(path, why) ? PartContents::NoPicture : PartContents::Unreadable;
}

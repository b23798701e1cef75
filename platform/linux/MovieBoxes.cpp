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

enum class SampleSearch { Found, NoneFound, NotOpened };

// Whether FFmpeg reads a whole sample from the movie: a fragment's header and the first of its
// samples that the file holds to its last byte (a sample the file ends inside comes back marked
// corrupt). Not opened: why, in FFmpeg's words.
SampleSearch findASample(const std::string &path, std::string &why) {
  AVFormatContext *input = avformat_alloc_context();
  if (!input) return SampleSearch::NotOpened;
  input->flags |= AVFMT_FLAG_NOPARSE;  // the samples as stored; a parser only adds warnings on a cut one
  int ret = avformat_open_input(&input, path.c_str(), nullptr, nullptr);
  if (ret < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(ret, text, sizeof text);
    why = text;
    return SampleSearch::NotOpened;
  }
  AVPacket *packet = av_packet_alloc();
  bool found = false;
  while (packet && !found && av_read_frame(input, packet) >= 0) {
    found = !(packet->flags & AV_PKT_FLAG_CORRUPT);
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  avformat_close_input(&input);
  return found ? SampleSearch::Found : SampleSearch::NoneFound;
}
} // namespace

std::vector<MovieBox> readTopLevelBoxes(const std::string &path, MovieBox *cut) {
  std::vector<MovieBox> boxes;
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return boxes;
  std::ifstream file(path, std::ios::binary);
  uint64_t offset = 0;
  uint8_t head[16];
  // A 32-bit big-endian size, then the type; size 1 means a 64-bit size follows. A header the
  // file holds but that cannot be read (an I/O error) leaves nothing known of what follows it:
  // no box is told of, so no caller takes the rest for a cut end and drops it.
  while (offset + 8 <= size) {
    if (!file.seekg(std::streamoff(offset)).read(reinterpret_cast<char *>(head), 8)) return {};
    uint64_t boxSize = bigEndian(head, 4);
    uint64_t headerSize = 8;
    if (boxSize == 1) {
      if (offset + 16 > size) break;
      if (!file.read(reinterpret_cast<char *>(head + 8), 8)) return {};
      boxSize = bigEndian(head + 8, 8);
      headerSize = 16;
    }
    if (boxSize < headerSize || boxSize > size - offset) {
      if (cut) *cut = {std::string(reinterpret_cast<const char *>(head + 4), 4), offset, boxSize};
      break;
    }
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

PartContents readPartContents(const std::string &path, std::string &why, uint64_t *playable) {
  MovieBox cut;
  std::vector<MovieBox> boxes = readTopLevelBoxes(path, &cut);
  auto holds = [&](const char *type) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const MovieBox &box) { return box.type == type; });
  };
  if (playable) {
    std::error_code ec;
    *playable = cut.type == "mdat" ? std::filesystem::file_size(path, ec)
                : boxes.empty()    ? 0
                                   : boxes.back().offset + boxes.back().size;
  }
  // Without a whole index ("moov") no player opens the movie; the common case of a take ended in
  // its first moment, spared FFmpeg's complaint about it.
  bool indexed = holds("moov");
  // The muxer writes no fragment without a sample: one whole to the end of its samples box holds
  // pictures, whatever cut the file after it, and the box headers alone tell so of a large part.
  for (size_t i = 1; indexed && i < boxes.size(); ++i)
    if (boxes[i - 1].type == "moof" && boxes[i].type == "mdat") return PartContents::Pictures;
  if (indexed) {
    std::string refused;
    SampleSearch search = findASample(path, refused);
    if (search == SampleSearch::Found) return PartContents::Pictures;
    // FFmpeg refuses a movie whose first fragment's header box is cut, which holds nothing a
    // player could use; after anything else, its refusal may hide pictures.
    bool headerAlone = !holds("moof") && !holds("mdat") && (cut.type.empty() || cut.type == "moof");
    if (search == SampleSearch::NotOpened && !headerAlone) {
      why = refused;
      return PartContents::Unreadable;
    }
  }
  // Nothing found may be only what could not be read.
  return readsWhole(path, why) ? PartContents::NoPicture : PartContents::Unreadable;
}

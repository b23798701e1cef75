#include "MovieBoxes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

std::string avErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Reads the count bytes at the offset; else why not. A file shorter than it was found to be
// changed while it was read, which tells as little as an error.
bool readAt(int fd, void *bytes, size_t count, uint64_t offset, std::string &why) {
  for (size_t done = 0; done < count;) {
    ssize_t got = pread(fd, static_cast<char *>(bytes) + done, count - done, off_t(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      why = got < 0 ? std::strerror(errno) : "it grew shorter while it was read";
      return false;
    }
    done += size_t(got);
  }
  return true;
}

// What follows a header that is no box at the offset: only zeros to the end, or more. Blocks
// never written (a power cut after the file system set the size) are holes, zeros it tells of
// without a read; only what it says holds data is read.
BoxesEnd::Kind afterJunk(int fd, uint64_t offset, uint64_t size, std::string &why) {
  std::vector<uint8_t> block(1 << 16);
  while (offset < size) {
    off_t data = lseek(fd, off_t(offset), SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // holes to the end
    uint64_t until = size;                   // a file system that tells nothing is read whole
    if (data >= 0) {
      offset = std::max(offset, uint64_t(data));
      off_t hole = lseek(fd, off_t(offset), SEEK_HOLE);
      if (hole > off_t(offset)) until = std::min(size, uint64_t(hole));
    }
    while (offset < until) {
      size_t count = size_t(std::min<uint64_t>(block.size(), until - offset));
      if (!readAt(fd, block.data(), count, offset, why)) return BoxesEnd::Unreadable;
      if (std::any_of(block.begin(), block.begin() + long(count), [](uint8_t byte) { return byte != 0; }))
        return BoxesEnd::Damaged;
      offset += count;
    }
  }
  return BoxesEnd::ZeroTail;
}

// A 32-bit big-endian size, then the type; size 1 means a 64-bit size follows.
std::vector<MovieBox> walkBoxes(const std::string &path, BoxesEnd &end) {
  std::vector<MovieBox> boxes;
  end = {};
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status;
  if (fd < 0 || fstat(fd, &status) != 0) {
    end.kind = BoxesEnd::Unreadable;
    end.why = std::strerror(errno);
    if (fd >= 0) close(fd);
    return boxes;
  }
  uint64_t size = uint64_t(status.st_size), offset = 0;
  end.fileSize = size;
  uint8_t head[16];
  while (offset < size) {
    end.kind = BoxesEnd::Cut;  // until the box is found whole
    if (size - offset < 8) break;
    if (!readAt(fd, head, 8, offset, end.why)) {
      end.kind = BoxesEnd::Unreadable;
      break;
    }
    uint64_t boxSize = bigEndian(head, 4);
    uint64_t headerSize = 8;
    if (boxSize == 1) {
      if (size - offset < 16) break;
      if (!readAt(fd, head + 8, 8, offset + 8, end.why)) {
        end.kind = BoxesEnd::Unreadable;
        break;
      }
      boxSize = bigEndian(head + 8, 8);
      headerSize = 16;
    }
    std::string type(reinterpret_cast<const char *>(head + 4), 4);
    // Size 0: a box to the end of the file, as a standard movie's writer leaves its samples box
    // until it is closed. Of another box, or any other size too small, it is no box.
    if (boxSize == 0 && type == "mdat") {
      end.type = type;
      break;
    }
    if (boxSize < headerSize) {
      end.kind = afterJunk(fd, offset, size, end.why);
      break;
    }
    if (boxSize > size - offset) {
      end.type = type;
      break;
    }
    boxes.push_back({type, offset, boxSize});
    offset += boxSize;
    end.kind = BoxesEnd::Whole;
  }
  end.offset = offset;
  close(fd);
  return boxes;
}

// Whether what follows the boxes is an end that a write or a crash left, and nothing after it:
// a box of the kinds the muxer writes, cut short, or a crash's zeros. Damage with more after it
// may hide boxes, and a box of another kind cut short may be damage.
bool endsCut(const BoxesEnd &end) {
  static const char *const written[] = {"", "ftyp", "free", "wide", "moov", "moof", "mdat", "mfra"};
  return end.kind == BoxesEnd::Whole || end.kind == BoxesEnd::ZeroTail ||
         (end.kind == BoxesEnd::Cut && std::find(std::begin(written), std::end(written), end.type) != std::end(written));
}

PartEnds endsOf(const std::vector<MovieBox> &boxes, const BoxesEnd &end) {
  PartEnds ends{end.fileSize, 0, end.fileSize};
  if (!endsCut(end)) return ends;
  // Header boxes at the end have no samples after them: no player can use them, and FFmpeg
  // refuses the movie for one.
  size_t kept = boxes.size();
  while (kept > 0 && boxes[kept - 1].type == "moof") --kept;
  uint64_t keptEnd = kept > 0 ? boxes[kept - 1].offset + boxes[kept - 1].size : 0;
  if (kept > 0 && (boxes[kept - 1].type == "mdat" || boxes[kept - 1].type == "mfra")) ends.wholeFragments = keptEnd;
  // A samples box the file ends inside keeps what it holds before the cut, after its header box.
  if (!(end.kind == BoxesEnd::Cut && end.type == "mdat")) ends.playable = keptEnd;
  return ends;
}

enum class SampleSearch { Found, NoneFound, NotOpened, ReadFailed };

// Whether FFmpeg reads a whole sample from the movie: a fragment's header and the first of its
// samples that the file holds to its last byte (a sample the file ends inside comes back marked
// corrupt). Not opened, or a read failed: why, in FFmpeg's words.
SampleSearch findASample(const std::string &path, std::string &why) {
  // Read through a context of our own, which keeps a read error that FFmpeg may pass on as an
  // end or as a movie it refuses.
  AVIOContext *io = nullptr;
  int ret = avio_open(&io, path.c_str(), AVIO_FLAG_READ);
  if (ret < 0) {
    why = avErrorText(ret);
    return SampleSearch::ReadFailed;
  }
  AVFormatContext *input = avformat_alloc_context();
  SampleSearch search = SampleSearch::NotOpened;
  if (input) {
    input->pb = io;
    input->flags |= AVFMT_FLAG_NOPARSE;  // the samples as stored; a parser only adds warnings on a cut one
    ret = avformat_open_input(&input, path.c_str(), nullptr, nullptr);
    if (ret < 0) why = avErrorText(ret);
  }
  if (input && ret >= 0) {
    AVPacket *packet = av_packet_alloc();
    bool found = false;
    while (packet && !found && av_read_frame(input, packet) >= 0) {
      found = !(packet->flags & AV_PKT_FLAG_CORRUPT);
      av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&input);
    search = found ? SampleSearch::Found : SampleSearch::NoneFound;
  }
  if (search != SampleSearch::Found && io->error < 0 && io->error != AVERROR_EOF) {
    why = avErrorText(io->error);
    search = SampleSearch::ReadFailed;
  }
  avio_closep(&io);
  return search;
}
} // namespace

std::vector<MovieBox> readTopLevelBoxes(const std::string &path, BoxesEnd *end) {
  BoxesEnd ending;
  std::vector<MovieBox> boxes = walkBoxes(path, ending);
  if (ending.kind == BoxesEnd::Unreadable) boxes.clear();
  if (end) *end = ending;
  return boxes;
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

PartContents readPartContents(const std::string &path, std::string &why, PartEnds *ends) {
  BoxesEnd end;
  std::vector<MovieBox> boxes = readTopLevelBoxes(path, &end);
  if (end.kind == BoxesEnd::Unreadable) {
    why = end.why;
    return PartContents::Unreadable;
  }
  if (ends) *ends = endsOf(boxes, end);
  auto holds = [&](const char *type) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const MovieBox &box) { return box.type == type; });
  };
  // Without a whole index ("moov") no player opens the movie; the common case of a take ended in
  // its first moment, spared FFmpeg's complaint about it.
  bool indexed = holds("moov");
  // The muxer writes no fragment without a sample: one whole to the end of its samples box holds
  // pictures, whatever follows it, and the box headers alone tell so of a large part.
  for (size_t i = 1; indexed && i < boxes.size(); ++i)
    if (boxes[i - 1].type == "moof" && boxes[i].type == "mdat") return PartContents::Pictures;
  bool cut = endsCut(end);
  if (indexed) {
    std::string refused;
    SampleSearch search = findASample(path, refused);
    if (search == SampleSearch::Found) return PartContents::Pictures;
    // FFmpeg refuses a movie whose first fragment's header box is cut, which holds nothing a
    // player could use; after anything else, its refusal may hide pictures.
    bool headerAlone = !holds("moof") && !holds("mdat") && cut && (end.kind != BoxesEnd::Cut || end.type.empty() ||
                                                                   end.type == "moof");
    if (search == SampleSearch::ReadFailed || (search == SampleSearch::NotOpened && !headerAlone)) {
      why = refused;
      return PartContents::Unreadable;
    }
  }
  if (!cut) {
    why = "it is damaged at byte " + std::to_string(end.offset) + ", with more after the damage";
    return PartContents::Unreadable;
  }
  // A whole samples box that no player finds is there all the same, behind a damaged index.
  if (holds("mdat")) {
    why = "it holds samples that no player finds, as what indexes them is damaged";
    return PartContents::Unreadable;
  }
  // Nothing found may be only what could not be read.
  return readsWhole(path, why) ? PartContents::NoPicture : PartContents::Unreadable;
}

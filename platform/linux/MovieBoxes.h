#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A top-level box of an MPEG-4 or QuickTime file.
struct MovieBox {
  std::string type;
  uint64_t offset = 0;
  uint64_t size = 0;
};

// What follows a file's whole top-level boxes.
struct BoxesEnd {
  enum Kind {
    Whole,       // nothing: the boxes fill the file
    Cut,         // the file ends inside a box, or inside a box's header
    ZeroTail,    // a header that is no box, and only zeros from there to the end: blocks a crash
                 // left unwritten
    Damaged,     // a header that is no box, with more after it: damage that may hide later boxes
    Unreadable,  // a read failed: nothing is known past the boxes read
  };
  Kind kind = Whole;
  uint64_t offset = 0;    // where the whole boxes end
  uint64_t fileSize = 0;  // as the reading found it
  std::string type;     // Cut: the type of the box cut short; empty when the file ends inside its header
  std::string why;      // Unreadable: the error
};

// The file's whole top-level boxes in order, up to what end tells of. None when a read failed:
// no caller takes the rest for a cut end and drops it.
std::vector<MovieBox> readTopLevelBoxes(const std::string &path, BoxesEnd *end = nullptr);

// Whether every byte of the file could be read; else why not.
bool readsWhole(const std::string &path, std::string &why);

// What the part of a fragmented movie holds, as a player reads it.
enum class PartContents {
  Pictures,    // a whole fragment, or a sample at least, whole, in a fragment cut short
  NoPicture,   // the file was read whole and holds none (the header alone, or nothing)
  Unreadable,  // a read failed, or damage hides what it holds: nothing is known of it
};
// Where a part's usable bytes end, told from the same reading as what it holds.
struct PartEnds {
  // What a player can use: the whole boxes, and the samples box the file ends inside (those before
  // the cut play); not a header box with no samples after it, nor what a cut or a crash left after
  // the boxes. The whole file where damage with more after it may hide later boxes.
  uint64_t playable = 0;
  // Where the last whole fragment (its header box "moof" followed by its samples, "mdat") or the
  // closing index ("mfra") ends; 0 when no fragment is whole, or where damage may hide more.
  uint64_t wholeFragments = 0;
  // The size of the file as it was judged: bytes past it were not read.
  uint64_t judged = 0;
};
// Any read that fails while the part is judged makes it Unreadable, whatever a later read gives.
PartContents readPartContents(const std::string &path, std::string &why, PartEnds *ends = nullptr);

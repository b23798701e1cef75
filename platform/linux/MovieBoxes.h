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

// The file's whole top-level boxes in order, up to the first one cut short or malformed (what a
// failed write leaves at the end). Empty when the file cannot be read.
std::vector<MovieBox> readTopLevelBoxes(const std::string &path);

// Where the last whole fragment of a fragmented movie (its header box "moof" followed by its
// samples, "mdat") or its closing index ("mfra") ends; 0 when no fragment is whole.
uint64_t endOfWholeFragments(const std::string &path);

// Whether every byte of the file could be read; else why not.
bool readsWhole(const std::string &path, std::string &why);

// What the part of a fragmented movie holds, as a player reads it.
enum class PartContents {
  Pictures,    // a sample at least, whole, even in a fragment cut short
  NoPicture,   // the file was read whole and holds none (the header alone, or nothing)
  Unreadable,  // it could not be read: nothing is known of what it holds
};
PartContents readPartContents(const std::string &path, std::string &why);

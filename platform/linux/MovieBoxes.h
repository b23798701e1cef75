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
// failed write leaves at the end). Empty when a header it holds cannot be read. cut: the box cut
// short, with the size its header gives; no type when the file ends after a whole box or inside
// a box's header.
std::vector<MovieBox> readTopLevelBoxes(const std::string &path, MovieBox *cut = nullptr);

// Where the last whole fragment of a fragmented movie (its header box "moof" followed by its
// samples, "mdat") or its closing index ("mfra") ends; 0 when no fragment is whole.
uint64_t endOfWholeFragments(const std::string &path);

// Whether every byte of the file could be read; else why not.
bool readsWhole(const std::string &path, std::string &why);

// What the part of a fragmented movie holds, as a player reads it.
enum class PartContents {
  Pictures,    // a whole fragment, or a sample at least, whole, in a fragment cut short
  NoPicture,   // the file was read whole and holds none (the header alone, or nothing)
  Unreadable,  // it could not be read: nothing is known of what it holds
};
// playable: where what a player can use of the file ends; its whole boxes, and the samples box
// the file ends inside (those before the cut play), not a header box cut short.
PartContents readPartContents(const std::string &path, std::string &why, uint64_t *playable = nullptr);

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
// samples, "mdat") or its closing index ("mfra") ends; 0 when no fragment is whole, so the
// movie holds no picture.
uint64_t endOfWholeFragments(const std::string &path);

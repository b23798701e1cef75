#pragma once
#include <cstdint>
#include <string>

// One tile of the texture and icon pickers: a catalogue entry's name, heading, thumbnail and
// position in its catalogue.
class ParameterTileItem {
public:
  ParameterTileItem(std::string name, uint64_t textureId, int index, std::string category = "")
      : name(std::move(name)), category(std::move(category)), textureId(textureId), index(index) {}
  virtual ~ParameterTileItem() = default;

  std::string name;
  std::string category;  // empty for textures
  uint64_t textureId;    // GL texture name; 0 = no image
  int index;
};

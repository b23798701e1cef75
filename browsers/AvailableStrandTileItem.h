#pragma once
#include "online/AvailableStrand.h"
#include "browsers/TileItem.h"

// A saved strand; its name is the strand's name when the tile was made.
class AvailableStrandTileItem : public TileItem {
public:
  AvailableStrandTileItem(std::shared_ptr<AvailableStrand> availableStrand, uint64_t textureId, int index,
                          std::function<void(std::string)> dragAction)
      : TileItem(availableStrand->name, textureId, index, std::move(dragAction), "", TileItemType_Strand, 0),
        availableStrand(std::move(availableStrand)) {}

  std::shared_ptr<AvailableStrand> availableStrand;
};

/*
 * Ties a tile of the library type to the LibraryFile it stands for, sharing ownership, so code
 * handed only the tile can still reach the file.
 */
#pragma once
#include "browsers/TileItem.h"

class LibraryFile;

// A media item of the online library.
class LibraryTileItem : public TileItem {
public:
  LibraryTileItem(std::string name, uint64_t textureId, int index, std::shared_ptr<LibraryFile> libraryFile,
                  std::function<void(std::string)> dragAction, std::string category)
      : TileItem(std::move(name), textureId, index, std::move(dragAction), std::move(category), TileItemType_Library,
                 0),
        libraryFile(std::move(libraryFile)) {}

  std::shared_ptr<LibraryFile> libraryFile;
};

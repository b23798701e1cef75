/*
 * Stores what a browser needs to draw one tile; the constructor takes over its arguments and
 * generates the tile's id.
 */
#include "browsers/TileItem.h"

#include "core/Uuid.h"

TileItem::TileItem(std::string name, uint64_t textureId, int index, std::function<void(std::string)> dragAction,
                   std::string category, int type, int shaderType)
    : name(std::move(name)), category(std::move(category)), tileId(generateUuid()), textureId(textureId),
      index(index), shaderType(shaderType), type(type), dragAction(std::move(dragAction)) {}

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What a tile stands for; it decides the small controls drawn on the tile.
enum TileItemType : int {
  TileItemType_Shader = 0,
  TileItemType_VideoSource = 1,
  TileItemType_Library = 2,
  TileItemType_Strand = 3,
  TileItemType_File = 4,
};

// One entry of a browser. Clicks go to the callback of the browser that draws the tile; the
// drag action, run right after the tile's button with the tile id, makes it a drag source.
class TileItem {
public:
  TileItem(std::string name, uint64_t textureId, int index, std::function<void(std::string)> dragAction,
           std::string category = "", int type = TileItemType_Shader, int shaderType = 0);
  virtual ~TileItem() = default;

  std::string name;
  std::string category;
  // Fresh per tile, so tiles with equal names never share a widget id.
  const std::string tileId;
  // GL texture name of the preview; 0 draws a plain button.
  uint64_t textureId;
  int index;
  int shaderType;
  int type;
  std::function<void(std::string)> dragAction;
};

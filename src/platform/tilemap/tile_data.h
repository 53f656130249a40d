#pragma once
// Tile ids: the data of a tile layer in each way Tiled saves it, and the flip flags that
// ride in the top bits of every id.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sb::tiled {

struct TileDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A plain array of ids, or base64 of little-endian 32-bit ids, uncompressed or compressed
// with zlib or gzip. Throws TileDataError saying what is wrong.
std::vector<uint32_t> DecodeTileData(const nlohmann::json& data, const std::string& encoding,
                                     const std::string& compression, size_t expectedCount);

struct TileId {
  uint32_t gid = 0;  // 0: no tile
  bool flipHorizontal = false;
  bool flipVertical = false;
  bool flipDiagonal = false;  // x and y swapped, before the other two flips
};

TileId SplitTileId(uint32_t raw);

}  // namespace sb::tiled

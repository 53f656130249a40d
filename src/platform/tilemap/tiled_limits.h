#pragma once
// What a map may hold, checked as it is read (docs/reliability.md lists these): generous
// for any level we build, small enough that no size overflows, no allocation runs away and
// no coordinate leaves the range where floats and the physics stay exact.
#include <cstddef>

namespace sb::tiled {

inline constexpr int kMaxMapTiles = 2000;        // tiles across and down, map and layers
inline constexpr size_t kMaxLayerCells = 1'000'000;
inline constexpr int kMaxTilePixels = 1024;      // a tile's width and height
inline constexpr int kMaxTilesetTiles = 65536;
inline constexpr int kMaxImagePixels = 16384;    // a tileset image's width and height
inline constexpr double kMaxCoordinate = 4'194'304;  // pixels, either way from the corner
inline constexpr size_t kMaxShapePoints = 4096;   // of one polygon or polyline
inline constexpr double kMaxExportScale = 1000;   // world units per pixel

}  // namespace sb::tiled

#pragma once
// The parts of a Tiled JSON map (.tmj) and its tilesets (embedded, or external .tsj) that
// levels use, as Tiled 1.8 and later save them. Reading checks shapes and kinds only; what
// the values mean is the importer's business.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace sb::tiled {

using Json = nlohmann::json;

// Map pixels, y down, as Tiled stores them.
struct Point {
  double x = 0, y = 0;
};

struct Property {
  std::string name;
  std::string type;  // bool, int, float, string, color, file, object, class
  Json value;
};
using Properties = std::vector<Property>;

enum class Shape { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };

struct Object {
  int id = 0;
  std::string name;
  std::string className;  // "type" up to Tiled 1.8, "class" from 1.9
  Shape shape = Shape::Rectangle;
  double x = 0, y = 0, width = 0, height = 0;
  double rotation = 0;         // degrees, clockwise on screen
  std::vector<Point> points;   // polygon and polyline, relative to (x, y)
  uint32_t gid = 0;            // tile objects, flip flags included
  Properties properties;
};

// A collision shape of a tile, in the tile's own pixels.
struct TileShape {
  std::vector<Point> points;
  bool closed = true;
  std::optional<float> friction;  // the tile's float property "friction", if it has one
};

struct Tileset {
  std::string name;
  std::string place;  // how errors name it: its file, or its name when embedded
  std::filesystem::path file;  // its own file; empty when embedded
  uint32_t firstGid = 1;
  int tileWidth = 0, tileHeight = 0;
  int tileCount = 0, columns = 0, margin = 0, spacing = 0;
  Point tileOffset;
  std::filesystem::path image;  // absolute
  int imageWidth = 0, imageHeight = 0;
  std::map<int, std::vector<TileShape>> shapes;  // by local tile id
};

struct Layer {
  enum class Kind { Tiles, Objects, Group };
  Kind kind = Kind::Tiles;
  std::string name;
  std::string className;  // Tiled 1.9 and later
  bool visible = true;
  double opacity = 1;
  Color tint = Color::White();
  Point offset;
  Properties properties;
  int width = 0, height = 0;    // tiles
  std::vector<uint32_t> gids;   // tiles, row by row, flip flags included
  std::vector<Object> objects;  // object layers, in the layer's order
  std::vector<Layer> layers;    // groups
};

struct Map {
  std::filesystem::path file;
  int width = 0, height = 0;  // tiles
  int tileWidth = 0, tileHeight = 0;
  Properties properties;
  std::vector<Tileset> tilesets;  // by increasing first gid
  std::vector<Layer> layers;      // bottom first, as drawn
};

// Reads a map and its tilesets; throws DataError naming the map file and the layer, object
// or tileset at fault.
Map ReadMap(const std::filesystem::path& file);

// Tiled writes colours as "#AARRGGBB" or "#RRGGBB".
bool ParseTiledColor(const std::string& text, Color& out);

}  // namespace sb::tiled

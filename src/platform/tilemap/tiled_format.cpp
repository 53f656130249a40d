/*
 * Turns a Tiled map's JSON into a Map by walking it from the top: settings, then tilesets, then
 * layers, with group layers read recursively. Each reader takes a JsonObject, which only points
 * into a parsed document, so ReadMap and ReadTilesetEntry hold their document in a local until
 * reading is done. The first value refused throws through Fail, so a caller gets a whole Map or
 * none. Tilesets need map.file set beforehand, because their paths are resolved against its
 * folder.
 */
#include "platform/tilemap/tiled_format.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/scene/data_error.h"
#include "platform/scene/json_text.h"
#include "platform/tilemap/tile_data.h"
#include "platform/tilemap/tiled_json.h"
#include "platform/tilemap/tiled_limits.h"
#include "platform/tilemap/tiled_objects.h"

namespace sb::tiled {

namespace fs = std::filesystem;

namespace {
// Above it the bits of a tile id are its flip flags.
constexpr int kMaxFirstGid = 0x0FFFFFFF;

// A slope or ramp says how slick it is with a float property "friction" (Box2D's coefficient).
std::optional<float> ReadTileFriction(const JsonObject& tile, const std::string& place) {
  // The first property with this name decides. A whole number saved as int passes too, while a
  // negative number or a string is refused.
  for (const Property& p : ReadProperties(tile)) {
    if (p.name != "friction") continue;
    if ((p.type != "float" && p.type != "int") || !p.value.is_number() || p.value.get<double>() < 0)
      tile.Renamed(place + ", property \"friction\"")
          .Fail("expected a float of 0 or more, found " + JsonExcerpt(p.value));
    return p.value.get<float>();
  }
  return std::nullopt;
}

// A tile without a collision group returns early, before its friction is looked at. Otherwise the
// one friction value is copied to every shape of the tile.
std::vector<TileShape> ReadTileShapes(const JsonObject& tile, int id, const std::string& tilesetPlace) {
  std::vector<TileShape> shapes;
  const Json* group = tile.Find("objectgroup");
  if (!group) return shapes;
  const std::string place = tilesetPlace + ", tile " + std::to_string(id);
  const std::optional<float> friction = ReadTileFriction(tile, place);
  JsonObject groupReader = tile.Child(*group, place);
  for (const Json& j : groupReader.List("objects")) {
    Object shape = ReadObject(groupReader.Child(j, place));
    if (shape.shape != Shape::Rectangle && shape.shape != Shape::Polygon && shape.shape != Shape::Polyline)
      groupReader.Fail("a tile's collision shapes are rectangles, polygons or polylines");
    // Only rectangles carry their size in width and height; polygons and polylines have points
    // instead, so this check passes them by.
    if (shape.shape == Shape::Rectangle && (shape.width <= 0 || shape.height <= 0))
      groupReader.Fail("a collision rectangle has no area");
    // A polyline stays an open line, while rectangles and polygons are closed. Outline has already
    // applied the object's rotation.
    shapes.push_back({Outline(shape), shape.shape != Shape::Polyline, friction});
  }
  return shapes;
}

// The folder is the one the image path is relative to: the map's for an embedded tileset, the
// tileset file's own for an external one.
Tileset ReadTileset(const JsonObject& j, const fs::path& folder, uint32_t firstGid, std::string place) {
  Tileset t;
  t.name = j.Text("name", "");
  t.place = std::move(place);
  t.firstGid = firstGid;
  t.tileWidth = j.PositiveInt("tilewidth", kMaxTilePixels);
  t.tileHeight = j.PositiveInt("tileheight", kMaxTilePixels);
  t.tileCount = j.PositiveInt("tilecount", kMaxTilesetTiles);
  t.columns = j.PositiveInt("columns", kMaxTilesetTiles);
  t.margin = j.Int("margin", 0, 0, kMaxTilePixels);
  t.spacing = j.Int("spacing", 0, 0, kMaxTilePixels);
  if (const Json* offset = j.Find("tileoffset")) {
    JsonObject o = j.Child(*offset, t.place);
    t.tileOffset = {o.Number("x", 0), o.Number("y", 0)};
  }
  if (!j.Find("image")) j.Fail("tiles with images of their own are not supported: use one image per tileset");
  // Folds ".." by text alone, without asking the disk: "maps/../art/a.png" becomes "art/a.png".
  t.image = (folder / j.Text("image", "")).lexically_normal();
  if (!fs::is_regular_file(t.image)) j.Fail("missing image " + t.image.string());
  t.imageWidth = j.PositiveInt("imagewidth", kMaxImagePixels);
  t.imageHeight = j.PositiveInt("imageheight", kMaxImagePixels);
  for (const Json& tileJson : j.List("tiles")) {
    JsonObject tile = j.Child(tileJson, t.place);
    // A missing id reads as -1 and so fails the range check below. With a tilecount of 64, ids 0
    // to 63 pass.
    const int id = tile.Int("id", -1);
    if (id < 0 || id >= t.tileCount) tile.Fail("a tile id " + std::to_string(id) + " outside the tileset");
    auto shapes = ReadTileShapes(tile, id, t.place);
    // Only tiles that have shapes get an entry, so an id absent from the map means a tile without
    // collision.
    if (!shapes.empty()) t.shapes[id] = std::move(shapes);
  }
  return t;
}

// The first gid comes from the map's entry in both cases, since it depends on the map and not on
// the tileset. An empty or absent source means the tileset is embedded in the entry itself.
Tileset ReadTilesetEntry(const JsonObject& entry, const Map& map) {
  const int firstGid = entry.PositiveInt("firstgid", kMaxFirstGid);
  const std::string source = entry.Text("source", "");
  if (source.empty()) {
    const std::string place = "tileset \"" + entry.Text("name", "") + "\"";
    return ReadTileset(entry.Renamed(place), map.file.parent_path(), static_cast<uint32_t>(firstGid), place);
  }
  const std::string place = "tileset " + source;
  if (fs::path(source).extension() == ".tsx")
    entry.Renamed(place).Fail("XML tilesets are not supported: save the tileset as JSON (.tsj)");
  const fs::path file = (map.file.parent_path() / source).lexically_normal();
  if (!fs::is_regular_file(file)) entry.Renamed(place).Fail("missing tileset file " + file.string());
  const Json doc = ParseJsonFile(file, map.file.string(), place);
  // Errors inside the external file still name the map file; the place, built from the source,
  // tells which tileset is meant.
  JsonObject reader(map.file.string(), place, doc);
  Tileset tileset = ReadTileset(reader, file.parent_path(), static_cast<uint32_t>(firstGid), place);
  tileset.file = file;
  return tileset;
}

void ReadTileLayerData(const JsonObject& j, Layer& layer) {
  if (j.Find("chunks")) j.Fail("infinite maps are not supported: untick Infinite in the map's properties");
  layer.width = j.PositiveInt("width", kMaxMapTiles);
  layer.height = j.PositiveInt("height", kMaxMapTiles);
  // Each side may pass its own limit and the product still be too large: 2000 x 2000 is 4,000,000
  // cells against a limit of 1,000,000. The check comes before decoding, which is told this count.
  const size_t cells = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
  if (cells > kMaxLayerCells)
    j.Fail("a layer of " + std::to_string(layer.width) + " x " + std::to_string(layer.height) + " tiles is larger than " +
           std::to_string(kMaxLayerCells) + " tiles");
  const Json* data = j.Find("data");
  if (!data) j.Fail("a tile layer without data");
  // Rethrown through Fail so that the message gains the map file and the layer's name.
  try {
    layer.gids = DecodeTileData(*data, j.Text("encoding", ""), j.Text("compression", ""),
                                cells);
  } catch (const TileDataError& e) {
    j.Fail(e.what());
  }
}

Layer ReadLayer(const JsonObject& parent, const Json& json) {
  Layer layer;
  JsonObject j = parent.Child(json, "layer");
  layer.name = j.Text("name", "");
  // Same JSON, new place: from here on errors name the layer, which was not possible until its
  // name had been read.
  j = j.Renamed("layer \"" + layer.name + "\"");
  layer.className = j.Text("class", "");
  layer.visible = j.Flag("visible", true);
  layer.opacity = j.Number("opacity", 1);
  if (!(layer.opacity >= 0 && layer.opacity <= 1)) j.Fail("\"opacity\" should be from 0 to 1");
  layer.offset = {j.Number("offsetx", 0), j.Number("offsety", 0)};
  if (j.Number("parallaxx", 1) != 1 || j.Number("parallaxy", 1) != 1)
    j.Fail("parallax layers are not supported: the game's backgrounds scroll by themselves");
  layer.properties = ReadProperties(j);
  const std::string tint = j.Text("tintcolor", "");
  // An empty or absent tint leaves the layer's default white.
  if (!tint.empty() && !ParseTiledColor(tint, layer.tint)) j.Fail("the tint colour \"" + tint + "\" is not a colour");
  const std::string type = j.Text("type", "");
  if (type == "tilelayer") {
    layer.kind = Layer::Kind::Tiles;
    ReadTileLayerData(j, layer);
  } else if (type == "objectgroup") {
    layer.kind = Layer::Kind::Objects;
    for (const Json& o : j.List("objects")) layer.objects.push_back(ReadObject(j.Child(o, "")));
  } else if (type == "group") {
    layer.kind = Layer::Kind::Group;
    // Children keep their own offset, opacity and tint as saved; the group's values are not
    // combined with them here.
    for (const Json& l : j.List("layers")) layer.layers.push_back(ReadLayer(j, l));
  } else if (type == "imagelayer") {
    j.Fail("image layers are not supported: place a background object instead");
  } else {
    j.Fail("unknown layer type \"" + type + "\"");
  }
  return layer;
}

// A missing type or orientation counts as the supported one, so only a value that says otherwise
// is refused.
void ReadMapSettings(const JsonObject& j, Map& map) {
  if (j.Text("type", "map") != "map") j.Fail("this is not a map (its type is \"" + j.Text("type", "") + "\")");
  const std::string orientation = j.Text("orientation", "orthogonal");
  if (orientation != "orthogonal") j.Fail("only orthogonal maps are supported, this one is " + orientation);
  if (j.Flag("infinite", false)) j.Fail("infinite maps are not supported: untick Infinite in the map's properties");
  map.width = j.PositiveInt("width", kMaxMapTiles);
  map.height = j.PositiveInt("height", kMaxMapTiles);
  map.tileWidth = j.PositiveInt("tilewidth", kMaxTilePixels);
  map.tileHeight = j.PositiveInt("tileheight", kMaxTilePixels);
  map.properties = ReadProperties(j);
}

}  // namespace

// Returns false and leaves out untouched when the text is not a colour, the empty string included.
bool ParseTiledColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // With only hex digits left, std::stoi below cannot throw. The cast is needed because
  // std::isxdigit is undefined for negative char values.
  if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return false;
  auto channel = [&](size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.f; };
  // Alpha comes first in the long form, which shifts the colour by two digits: "#80FF0000" reads
  // red at 3 and alpha at 1, giving red 1 and alpha 128/255, about 0.5. "#FF0000" reads red at 1
  // and is opaque.
  const size_t rgb = text.size() == 9 ? 3 : 1;
  out = {channel(rgb), channel(rgb + 2), channel(rgb + 4), text.size() == 9 ? channel(1) : 1.f};
  return true;
}

Map ReadMap(const fs::path& file) {
  Map map;
  map.file = file;
  const Json doc = ParseJsonFile(file, file.string(), "");
  JsonObject j(file.string(), "", doc);
  ReadMapSettings(j, map);
  for (const Json& entry : j.List("tilesets")) map.tilesets.push_back(ReadTilesetEntry(j.Child(entry, "tileset"), map));
  // The order of the file is not relied on; Map promises its tilesets by increasing first gid.
  std::sort(map.tilesets.begin(), map.tilesets.end(),
            [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
  for (const Json& layer : j.List("layers")) map.layers.push_back(ReadLayer(j, layer));
  return map;
}

}  // namespace sb::tiled

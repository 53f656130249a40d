/*
 * Turns a parsed Tiled map into objects under a given root. ImportMap settles the scale first,
 * since every later conversion reads it from the shared ImportContext, then loads the textures and
 * builds the layers recursively, each as a child object of its group. Objects of object layers are
 * collected in the context on the way and get their parents and references once all layers are
 * built. A failure throws DataError with the place in the map, which leaves the root partly
 * filled.
 */
#include "platform/tilemap/map_importer.h"

#include "platform/engine/engine.h"
#include "platform/render/texture.h"
#include "platform/tilemap/map_objects.h"
#include "platform/tilemap/map_properties.h"
#include "platform/tilemap/registered.h"
#include "platform/tilemap/tile_layer.h"
#include "platform/tilemap/tiled_limits.h"
#include "platform/tilemap/tiled_map.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
// What a layer inherits from the groups around it.
struct LayerLook {
  bool visible = true;
  Color color = Color::White();
  tiled::Point offset;  // map pixels

  // Visibility, colour and offset accumulate from the outside in. A layer of opacity 0.5 in a
  // group of opacity 0.5, both with opaque tints, ends at alpha 0.25, and a hidden group hides
  // what is inside it whatever the inner layers say.
  LayerLook Inside(const tiled::Layer& layer) const {
    const auto opacity = static_cast<float>(layer.opacity);
    return {visible && layer.visible,
            {color.r * layer.tint.r, color.g * layer.tint.g, color.b * layer.tint.b, color.a * layer.tint.a * opacity},
            {offset.x + layer.offset.x, offset.y + layer.offset.y}};
  }
};

void BuildTiles(ImportContext& ctx, const tiled::Layer& layer, GameObject& object, tiled::Properties& properties,
                const LayerLook& look, const std::string& place) {
  const bool collision = TakeBool(ctx, properties, "collision", true, place);
  auto& renderer = AddRegistered<TilemapRenderer>(ctx.engine, object);
  renderer.sortingOrder = TakeInt(ctx, properties, "sortingOrder", 0, place);
  renderer.color = look.color;
  renderer.SetEnabled(look.visible);
  TileLayerParts parts = BuildTileLayer(ctx, layer, place);
  renderer.SetChunks(std::move(parts.chunks));
  // A hidden layer still gets its colliders, since look.visible reaches only the renderer.
  if (collision) AddChainColliders(ctx, object, parts.chains, place);
}

void BuildLayer(ImportContext& ctx, const tiled::Layer& layer, GameObject& parent, const LayerLook& outer) {
  const std::string place = "layer \"" + layer.name + "\"";
  if (layer.name.find('/') != std::string::npos) ctx.Fail(place, "a layer name cannot hold '/'");
  // A working copy: the Take functions use up the entries they know, and what remains goes to
  // ApplyProperties at the end.
  tiled::Properties properties = layer.properties;
  std::string templatePath = TakeString(ctx, properties, "template", place);
  // The "template" property wins over the layer's class; with neither, the layer becomes a plain
  // new object.
  if (templatePath.empty()) templatePath = layer.className;
  std::unique_ptr<GameObject> built = templatePath.empty() ? ctx.engine.world().NewDetached(layer.name)
                                                            : BuildFromTemplate(ctx, templatePath, place);
  built->SetName(layer.name);
  // Only the layer's own offset is used, because the parent object already carries those of the
  // groups. At scale 0.01 an offset of (100, 50) pixels becomes (1, -0.5). The z of a template is
  // kept.
  const Vec2 offset = ctx.ToUnits(layer.offset);
  built->SetLocalPosition({offset.x, offset.y, built->LocalPosition().z});
  GameObject& object = *parent.AttachChild(std::move(built));
  const LayerLook look = outer.Inside(layer);
  switch (layer.kind) {
    case tiled::Layer::Kind::Tiles: BuildTiles(ctx, layer, object, properties, look, place); break;
    case tiled::Layer::Kind::Objects:
      if (TakeBool(ctx, properties, "collision", false, place)) BuildCollisionLayer(ctx, layer, object, place);
      else BuildObjectLayer(ctx, layer, object, look.offset);
      break;
    case tiled::Layer::Kind::Group:
      for (const tiled::Layer& inner : layer.layers) BuildLayer(ctx, inner, object, look);
      break;
  }
  // Runs after the switch, so the properties can also address components that building the layer
  // has added.
  ApplyProperties(ctx, object, properties, place);
}

void LoadTextures(ImportContext& ctx) {
  const fs::path assets = ctx.engine.resources().AssetsRoot();
  // Textures are pushed in tileset order without gaps, so an index into map.tilesets is valid for
  // ctx.textures too.
  for (const tiled::Tileset& tileset : ctx.map.tilesets) {
    const fs::path relative = tileset.image.lexically_relative(assets);
    // The relative path is empty when none can be formed, as between two drives, and starts with
    // ".." when the image lies beside or above the assets folder.
    if (relative.empty() || *relative.begin() == "..")
      ctx.Fail(tileset.place, "its image " + tileset.image.string() + " is outside the assets folder");
    try {
      ctx.textures.push_back(ctx.engine.resources().Load<Texture>(relative.generic_string()));
    } catch (const std::exception& e) {
      ctx.Fail(tileset.place, e.what());
    }
  }
}

void DescribeMap(ImportContext& ctx) {
  auto& map = GetOrAddRegistered<TiledMap>(ctx.engine, ctx.root);
  map.widthInPixels = ctx.map.width * ctx.map.tileWidth;
  map.heightInPixels = ctx.map.height * ctx.map.tileHeight;
  map.exportScale = ctx.scale;
}
}  // namespace

void ImportContext::Fail(const std::string& place, const std::string& message) const {
  throw DataError(file, place, message);
}

void ImportMap(Engine& engine, const fs::path& file, GameObject& root) {
  const tiled::Map map = tiled::ReadMap(file);
  // ctx keeps a reference to map, so map must be declared before it and outlive it. The default
  // scale is a placeholder: reading the real one already needs a context to report errors with.
  ImportContext ctx{engine, map, file.string(), TiledMap::kDefaultExportScale, root, ReadContext{engine, engine.resources(), file.string(), {}},
                    {}, {}, {}, {}};
  tiled::Properties properties = map.properties;
  ctx.scale = TakeFloat(ctx, properties, "exportScale", TiledMap::kDefaultExportScale, "map");
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
  if (!(ctx.scale > 0 && ctx.scale <= tiled::kMaxExportScale))
    ctx.Fail("map, property \"exportScale\"", "should be above 0 and at most " + std::to_string(int(tiled::kMaxExportScale)));
  if (!properties.empty())
    ctx.Fail("map, property \"" + properties.front().name + "\"", "unknown map property: a map takes exportScale only");
  LoadTextures(ctx);
  DescribeMap(ctx);
  for (const tiled::Layer& layer : map.layers) BuildLayer(ctx, layer, root, LayerLook{});
  // Parents are named by object id and may stand later in the map than their children, so
  // attaching waits until every layer is built. References come last, when all objects are in
  // place.
  AttachObjects(ctx);
  ResolveReferences(ctx);
}

}  // namespace sb

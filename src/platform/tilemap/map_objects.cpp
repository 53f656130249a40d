/*
 * Turns the objects of map layers into detached scene objects or static colliders. The stages
 * share the ImportContext: BuildObjectLayer records each object in ctx.objects and
 * ctx.objectOrder, AttachObjects then moves them under their parents, and ResolveReferences last
 * fills the fields that point at other objects. They must run in that order, over the whole map,
 * because a parent or a target may come later in the map than the object naming it. Collision
 * layers take no part in the later stages and leave only their ids in ctx.shapeIds, which serve
 * the error messages.
 */
#include "platform/tilemap/map_objects.h"

#include <charconv>

#include "platform/engine/engine.h"
#include "platform/scene/scene_builder.h"
#include "platform/tilemap/map_colliders.h"
#include "platform/tilemap/map_properties.h"
#include "platform/tilemap/outline.h"
#include "platform/tilemap/tile_data.h"
#include "platform/tilemap/tile_layer.h"
#include "platform/tilemap/tiled_objects.h"

namespace sb {

namespace {
std::string ObjectPlace(int id) { return "object " + std::to_string(id); }

// Mirroring the points also reverses their winding, which MergeOutlines accepts since it takes
// polygons of any winding.
std::vector<tiled::Point> YUp(std::vector<tiled::Point> points) {
  for (tiled::Point& p : points) p.y = -p.y;
  return points;
}

// Why the id names no scene object, for a reference or parent that points at it.
std::string MissingObject(const ImportContext& ctx, int id) {
  if (ctx.shapeIds.count(id)) return "object " + std::to_string(id) + " is a collision shape, not an object";
  return "there is no object " + std::to_string(id) + " in the map (was it deleted?)";
}

// Mirrors by negating the scale the object already has, so a template's own scale is kept: (2, 2)
// flipped horizontally becomes (-2, 2).
void MirrorFlippedTile(ImportContext& ctx, const tiled::Object& o, GameObject& object, const std::string& place) {
  const tiled::TileId id = tiled::SplitTileId(o.gid);
  if (TilesetIndexOf(ctx.map, id.gid) < 0) ctx.Fail(place, "its tile " + std::to_string(id.gid) + " belongs to no tileset");
  Vec3 scale = object.LocalScale();
  if (id.flipHorizontal) scale.x = -scale.x;
  if (id.flipVertical) scale.y = -scale.y;
  object.SetLocalScale(scale);
}

std::unique_ptr<GameObject> BuildObject(ImportContext& ctx, const tiled::Object& o, const std::string& place) {
  if (o.shape == tiled::Shape::Text) ctx.Fail(place, "text objects are not supported");
  // Find and the property overrides split paths at '/', so an object with one in its name could
  // not be reached by path.
  if (o.name.find('/') != std::string::npos) ctx.Fail(place, "a name cannot hold '/'");
  std::unique_ptr<GameObject> object = o.className.empty()
                                           ? ctx.engine.world().NewDetached(o.name.empty() ? "Object" : o.name)
                                           : BuildFromTemplate(ctx, o.className, place);
  // The name given in the map wins over the template's; an unnamed object keeps what it was built
  // with.
  if (!o.name.empty()) object->SetName(o.name);
  if (o.shape == tiled::Shape::Tile) MirrorFlippedTile(ctx, o, *object, place);
  return object;
}

// Places one object, its parent first. An object already attached has given up `built`, so a
// second call does nothing and a parent pulled ahead of its turn is not attached twice.
void Attach(ImportContext& ctx, int id, std::set<int>& visiting) {
  PlacedObject& placed = ctx.objects.at(id);
  if (!placed.built) return;
  // `built` is still held while the parents are being attached, so a loop such as 5 under 7 under
  // 5 reaches 5 again with it set, and the failed insert stops the recursion.
  if (!visiting.insert(id).second) ctx.Fail(placed.place, "its chain of parents comes back to itself");
  GameObject* parent = placed.layerObject;
  if (placed.parentId != 0) {
    auto found = ctx.objects.find(placed.parentId);
    if (found == ctx.objects.end())
      ctx.Fail(placed.place + ", property \"parent\"", MissingObject(ctx, placed.parentId));
    Attach(ctx, placed.parentId, visiting);
    parent = found->second.object;
  }
  // The template's own offset in z and rotation are read before the move below empties `built`;
  // they are added to the map's placement, not replaced by it.
  const Vec3 local = placed.built->LocalPosition();
  const float rotation = placed.built->LocalRotation();
  GameObject* object = parent->AttachChild(std::move(placed.built));
  const Vec2 world = ctx.root.TransformPoint(placed.mapPosition);
  // The position is set in world space after attaching, so an object under a "parent" still stands
  // where the map draws it. The parent must already be in its final place, or moving it later
  // would carry the child away.
  object->SetPosition({world.x, world.y, parent->Position().z + local.z});
  object->SetRotation(ctx.root.Rotation() + placed.mapRotation + rotation);
}

// Resolves either a path from the map's root or "@id", the form FieldValue gives object
// properties. The path must not be empty, as its first character picks the form.
GameObject* FindTarget(const ImportContext& ctx, const PendingRef& ref) {
  if (ref.path.front() != '@') {
    GameObject* found = ctx.root.Find(ref.path);
    if (!found) ctx.Fail(ref.pointer, "there is no object at \"" + ref.path + "\" in the map");
    return found;
  }
  int id = 0;
  const char* digits = ref.path.data() + 1;
  const char* end = ref.path.data() + ref.path.size();
  auto [stop, error] = std::from_chars(digits, end, id);
  // Both checks are needed: "@" alone gives a parse error, while "@12x" parses as 12 but stops
  // before the end.
  if (error != std::errc() || stop != end) ctx.Fail(ref.pointer, "\"" + ref.path + "\" is not an object reference");
  auto found = ctx.objects.find(id);
  if (found == ctx.objects.end()) ctx.Fail(ref.pointer, MissingObject(ctx, id));
  return found->second.object;
}
}  // namespace

std::unique_ptr<GameObject> BuildFromTemplate(ImportContext& ctx, const std::string& path, const std::string& place) {
  std::shared_ptr<const ObjectTemplate> tmpl;
  try {
    tmpl = ctx.engine.resources().Load<ObjectTemplate>(path);
    return SceneBuilder(ctx.engine.world(), tmpl->file).BuildTemplate(*tmpl);
  } catch (const ResourceError&) {
    const std::filesystem::path named(path);
    // For "Prefabs/Saw.json" the message suggests "Prefabs/Saw", since the extension is added to
    // the path when the file is looked for.
    if (named.extension() == ".json")
      ctx.Fail(place, "unknown template \"" + path + "\": name it without \".json\", as " +
                          (named.parent_path() / named.stem()).generic_string());
    ctx.Fail(place, "unknown template \"" + path + "\" (no file resources/" + path + ".json)");
  } catch (const DataError& e) {
    ctx.Fail(place, "its template \"" + path + "\" is broken: " + e.what());
  }
}

void BuildObjectLayer(ImportContext& ctx, const tiled::Layer& layer, GameObject& layerObject, tiled::Point offset) {
  for (const tiled::Object& o : layer.objects) {
    const std::string place = ObjectPlace(o.id);
    // A copy, because taking "parent" removes it from the list; left in, ApplyProperties would
    // reject it as an unknown property.
    tiled::Properties properties = o.properties;
    const int parentId = TakeObjectId(ctx, properties, "parent", place);
    std::unique_ptr<GameObject> object = BuildObject(ctx, o, place);
    ApplyProperties(ctx, *object, properties, place);
    const tiled::Point anchor = tiled::Anchor(o);
    // The raw pointer stays beside the owning one so that the object can still be found by id
    // after Attach has handed ownership to its parent.
    PlacedObject placed{nullptr, object.get(), &layerObject, parentId,
                        ctx.ToUnits({offset.x + anchor.x, offset.y + anchor.y}), static_cast<float>(-o.rotation), place};
    placed.built = std::move(object);
    if (!ctx.objects.emplace(o.id, std::move(placed)).second) ctx.Fail(place, "two objects have this id");
    ctx.objectOrder.push_back(o.id);
  }
}

// A solid area becomes a polygon collider at once, a polyline an open chain, and other areas wait
// in `closed` to be merged.
void BuildCollisionLayer(ImportContext& ctx, const tiled::Layer& layer, GameObject& layerObject,
                         const std::string& layerPlace) {
  std::vector<std::vector<tiled::Point>> closed;
  for (const tiled::Object& o : layer.objects) {
    const std::string place = ObjectPlace(o.id);
    ctx.shapeIds.insert(o.id);
    if (!o.className.empty())
      ctx.Fail(place, "a collision layer holds shapes only, and this one names the template \"" + o.className + "\"");
    tiled::Properties properties = o.properties;
    const bool solid = TakeBool(ctx, properties, "solid", false, place);
    if (!properties.empty())
      ctx.Fail(place + ", property \"" + properties.front().name + "\"", "a collision shape takes only \"solid\"");
    const bool isArea = o.shape == tiled::Shape::Rectangle || o.shape == tiled::Shape::Polygon;
    if (!isArea && o.shape != tiled::Shape::Polyline)
      ctx.Fail(place, "collision shapes are rectangles, polygons or polylines");
    if (solid && !isArea) ctx.Fail(place, "only rectangles and polygons can be solid");
    std::vector<tiled::Point> points = YUp(tiled::Outline(o));
    if (solid) AddPolygonCollider(ctx, layerObject, PixelsToUnits(points, ctx.scale), place);
    else if (isArea) closed.push_back(std::move(points));
    else AddChainColliders(ctx, layerObject, {{PixelsToUnits(points, ctx.scale), false, std::nullopt}}, place);
  }
  // Merged only after the loop, as shared edges cancel only between outlines passed in together. A
  // loop may come from several shapes, so its errors name the layer instead of an object.
  std::vector<ChainShape> loops;
  for (const auto& loop : tiled::MergeOutlines(closed))
    loops.push_back({PixelsToUnits(loop, ctx.scale), true, std::nullopt});
  AddChainColliders(ctx, layerObject, loops, layerPlace);
}

void AttachObjects(ImportContext& ctx) {
  std::set<int> visiting;
  for (int id : ctx.objectOrder) Attach(ctx, id, visiting);
}

// Needs AttachObjects to have run, since paths are searched from the root down. `assign` returns
// false when the target lacks what the field expects.
void ResolveReferences(ImportContext& ctx) {
  for (const PendingRef& ref : ctx.fields.refs) {
    GameObject* target = FindTarget(ctx, ref);
    if (!ref.assign(target)) ctx.Fail(ref.pointer, "\"" + target->name() + "\" has no " + ref.expected);
  }
  ctx.fields.refs.clear();
}

}  // namespace sb

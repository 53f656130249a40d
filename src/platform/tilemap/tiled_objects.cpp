/*
 * Reads objects and their properties from JSON, and works out where an object's points lie.
 * ReadObject keeps position, size, rotation and points as saved, with the points relative to the
 * object. Outline and Anchor then give positions in the pixels of whatever holds the object,
 * turning offsets about its (x, y) through Placed.
 */
#include "platform/tilemap/tiled_objects.h"

#include <climits>
#include <cmath>

#include "platform/tilemap/tiled_limits.h"

namespace sb::tiled {

namespace {
// Tiled turns objects clockwise on screen about their (x, y), in pixels with y down.
Point Turned(Point offset, double degrees) {
  // With y down, the usual rotation formula turns clockwise on screen: at 90 degrees (10, 0)
  // becomes (0, 10), straight below.
  const double a = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  return {c * offset.x - s * offset.y, s * offset.x + c * offset.y};
}

Point Placed(const Object& o, Point offset) {
  Point t = Turned(offset, o.rotation);
  return {o.x + t.x, o.y + t.y};
}

std::vector<Point> ReadPoints(const JsonObject& j, const char* key) {
  std::vector<Point> points;
  if (j.List(key).size() > kMaxShapePoints)
    j.Fail(std::string("a ") + key + " of more than " + std::to_string(kMaxShapePoints) + " points");
  for (const auto& p : j.List(key)) {
    JsonObject point = j.Child(p, j.Place());
    points.push_back({point.Number("x", 0), point.Number("y", 0)});
  }
  return points;
}

// The first marker found decides the shape, and an object with none is a rectangle. Points or gid
// are filled in o on the way.
Shape ReadShape(const JsonObject& j, Object& o) {
  if (j.Find("text")) return Shape::Text;
  if (j.Flag("point", false)) return Shape::Point;
  if (j.Flag("ellipse", false)) return Shape::Ellipse;
  if (j.Find("polygon")) {
    o.points = ReadPoints(j, "polygon");
    return Shape::Polygon;
  }
  if (j.Find("polyline")) {
    o.points = ReadPoints(j, "polyline");
    return Shape::Polyline;
  }
  if (const auto* gid = j.Find("gid")) {
    // The whole 32-bit range is allowed because the flip flags sit in the top bits.
    if (!gid->is_number_unsigned() || gid->get<uint64_t>() > UINT32_MAX) j.Fail("\"gid\" is not a tile id");
    o.gid = gid->get<uint32_t>();
    return Shape::Tile;
  }
  return Shape::Rectangle;
}
}  // namespace

Object ReadObject(const JsonObject& json) {
  Object o;
  o.id = json.PositiveInt("id", INT_MAX);
  // Joins the holder's place to the object's: "tileset a.tsj, tile 5" becomes "tileset a.tsj, tile
  // 5, object 1".
  const std::string within = json.Place().empty() ? "" : json.Place() + ", ";
  const JsonObject j = json.Renamed(within + "object " + std::to_string(o.id));
  if (j.Find("template"))
    j.Fail("Tiled object templates are not supported: detach it (the type or class names our template)");
  o.name = j.Text("name", "");
  o.className = j.Text("class", "");
  if (o.className.empty()) o.className = j.Text("type", "");
  o.x = j.Number("x", 0);
  o.y = j.Number("y", 0);
  o.width = j.Number("width", 0);
  o.height = j.Number("height", 0);
  o.rotation = j.Number("rotation", 0);
  o.shape = ReadShape(j, o);
  o.properties = ReadProperties(j);
  return o;
}

Properties ReadProperties(const JsonObject& j) {
  Properties out;
  const Json* list = j.Find("properties");
  if (!list) return out;
  // Tested before List, whose complaint about the kind would not tell the user how to convert the
  // map.
  if (list->is_object()) j.Fail("properties in the format of Tiled before 1.2: open and save the map in Tiled");
  for (const Json& p : j.List("properties")) {
    JsonObject property = j.Child(p, j.Place());
    const Json* value = property.Find("value");
    if (!value) property.Fail("the property \"" + property.Text("name", "") + "\" has no value");
    out.push_back({property.Text("name", ""), property.Text("type", "string"), *value});
  }
  return out;
}

// Shapes without points, such as ellipses, give an empty outline.
std::vector<Point> Outline(const Object& o) {
  std::vector<Point> local = o.points;
  if (o.shape == Shape::Rectangle) local = {{0, 0}, {o.width, 0}, {o.width, o.height}, {0, o.height}};
  std::vector<Point> out;
  out.reserve(local.size());
  for (Point p : local) out.push_back(Placed(o, p));
  return out;
}

Point Anchor(const Object& o) {
  switch (o.shape) {
    case Shape::Rectangle:
    case Shape::Ellipse:
    case Shape::Text: return Placed(o, {o.width / 2, o.height / 2});
    // The picture rises from its bottom-left corner, so its centre has a smaller y: an unrotated
    // 40 x 40 tile at (100, 200) has its centre at (120, 180).
    case Shape::Tile: return Placed(o, {o.width / 2, -o.height / 2});
    default: return {o.x, o.y};
  }
}

}  // namespace sb::tiled

#pragma once
// Objects and custom properties as Tiled saves them, in maps and in tiles' collision groups.
#include <vector>

#include "platform/tilemap/tiled_format.h"
#include "platform/tilemap/tiled_json.h"

namespace sb::tiled {

Object ReadObject(const JsonObject& j);
Properties ReadProperties(const JsonObject& j);

// A rectangle's corners or a polygon's or polyline's points, rotated as the object is, in
// the pixels of what holds the object.
std::vector<Point> Outline(const Object& object);

// Where the object's centre lies: its point, the middle of its rectangle, ellipse or tile
// picture (tile objects hang from their bottom-left corner), or a polygon's origin.
Point Anchor(const Object& object);

}  // namespace sb::tiled

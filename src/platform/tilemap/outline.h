#pragma once
// Joins the collision shapes of neighbouring tiles into outlines, so that static ground is a
// few chain loops without seams between tiles for a rolling ball to bump on.
#include <vector>

#include "platform/tilemap/tiled_format.h"

namespace sb::tiled {

// Closed polygons in a y-up frame, any winding. Edges that two polygons share (in opposite
// directions once both run counter-clockwise) cancel; what is left is traced into loops with
// the solid on their left: counter-clockwise around solid ground, clockwise around holes.
// Points in a straight line are dropped. Points closer than 1/256 of a unit count as one.
std::vector<std::vector<Point>> MergeOutlines(const std::vector<std::vector<Point>>& polygons);

// Twice the signed area: positive for counter-clockwise points in a y-up frame.
double SignedArea2(const std::vector<Point>& polygon);

}  // namespace sb::tiled

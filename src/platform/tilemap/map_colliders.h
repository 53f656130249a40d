#pragma once
// Static colliders made from map shapes: chains for ground outlines and lines, polygon
// colliders for the solid shapes a designer asks for. Shapes are checked here, at import,
// so that a shape Box2D cannot take fails the load instead of the running level.
#include <optional>
#include <string>
#include <vector>

#include "platform/tilemap/import_context.h"

namespace sb {

struct ChainShape {
  std::vector<Vec2> points;       // the object's local units
  bool loop = true;               // closed outlines collide on their outside only
  std::optional<float> friction;  // the tiles' own, else the collider's default
};

void AddChainColliders(ImportContext& ctx, GameObject& object, const std::vector<ChainShape>& chains,
                       const std::string& place);
void AddPolygonCollider(ImportContext& ctx, GameObject& object, const std::vector<Vec2>& points,
                        const std::string& place);

// Map pixels, y up, to the object's local units.
std::vector<Vec2> PixelsToUnits(const std::vector<tiled::Point>& yUpPixels, float scale);

}  // namespace sb

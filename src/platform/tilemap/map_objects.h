#pragma once
// Object layers: each object becomes a copy of the template its type (Tiled 1.8) or class
// (Tiled 1.9 and later) names, or a plain object when it names none. An object goes under
// its layer's object, or under the object its "parent" property names; references between
// objects resolve once every object is in place.
#include <memory>
#include <string>

#include "platform/tilemap/import_context.h"

namespace sb {

// A detached copy of the template at that resource path ("Prefabs/Saw").
std::unique_ptr<GameObject> BuildFromTemplate(ImportContext& ctx, const std::string& path, const std::string& place);

// `offset`: the layer's offset from the map's corner, map pixels, its groups' included.
void BuildObjectLayer(ImportContext& ctx, const tiled::Layer& layer, GameObject& layerObject, tiled::Point offset);
// A layer of shapes only: static colliders on the layer's object.
void BuildCollisionLayer(ImportContext& ctx, const tiled::Layer& layer, GameObject& layerObject,
                         const std::string& layerPlace);

void AttachObjects(ImportContext& ctx);
void ResolveReferences(ImportContext& ctx);

}  // namespace sb

#pragma once
// Custom properties of map objects and layers. "Type.field" (or "Child/Path/Type.field")
// overrides a field of a component of the object's template; "tag", "layer" and "active"
// set the object's own; the importer takes its own settings ("parent", "collision" ...)
// out first; any other name is a mistake and fails the import.
#include <string>
#include <string_view>

#include "platform/tilemap/import_context.h"

namespace sb {

// Removes and returns the setting, checked to be of its Tiled type; `fallback` when absent.
bool TakeBool(const ImportContext& ctx, tiled::Properties& properties, std::string_view name, bool fallback,
              const std::string& place);
int TakeInt(const ImportContext& ctx, tiled::Properties& properties, std::string_view name, int fallback,
            const std::string& place);
float TakeFloat(const ImportContext& ctx, tiled::Properties& properties, std::string_view name, float fallback,
                const std::string& place);
std::string TakeString(const ImportContext& ctx, tiled::Properties& properties, std::string_view name,
                       const std::string& place);
// An object reference; 0 when absent or empty.
int TakeObjectId(const ImportContext& ctx, tiled::Properties& properties, std::string_view name,
                 const std::string& place);

// The property's value as scene data, the form the field readers take: colours as
// "#RRGGBBAA", files as paths from the assets folder, objects as "@id", and strings that
// start with '[' as JSON lists (vectors and lists of values).
Json FieldValue(const ImportContext& ctx, const tiled::Property& property, const std::string& place);

// Applies what is left: the object's own properties and the field overrides.
void ApplyProperties(ImportContext& ctx, GameObject& object, const tiled::Properties& properties,
                     const std::string& place);

}  // namespace sb

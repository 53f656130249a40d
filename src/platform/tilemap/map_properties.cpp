/*
 * Checks the custom properties read from a map and carries them over to objects. Callers first
 * pull out their own settings with the Take functions, which shrink the list, and ApplyProperties
 * then treats whatever remains as the object's tag, layer or active flag, or as a field override.
 * An override finds its component through the registry, and FieldValue turns the Tiled value into
 * the JSON that the field's reader takes. A wrong type, value or name ends in ctx.Fail with the
 * place of the property, so a misspelt setting is reported and not ignored.
 */
#include "platform/tilemap/map_properties.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/scene/json_text.h"
#include "platform/scene/layers.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
std::string PropertyPlace(const std::string& place, const std::string& name) {
  return place + ", property \"" + name + "\"";
}

// Takes the first property of that name; a duplicate stays in the list for the caller's later
// checks. The value is moved out before erase, which shifts the elements after it.
std::optional<tiled::Property> Take(tiled::Properties& properties, std::string_view name) {
  auto it = std::find_if(properties.begin(), properties.end(), [&](const tiled::Property& p) { return p.name == name; });
  if (it == properties.end()) return std::nullopt;
  tiled::Property found = std::move(*it);
  properties.erase(it);
  return found;
}

// The unsigned test comes first because converting a huge unsigned value to int64_t can wrap:
// 18446744073709551615 would turn into -1 and pass the range check.
bool FitsInt(const Json& v) {
  return v.is_number_integer() && !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT_MAX)) &&
         v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
}

// The value is of the kind its type says: a file edited by hand may hold anything.
void CheckValue(const ImportContext& ctx, const tiled::Property& p, const std::string& at) {
  auto expect = [&](bool ok) {
    if (!ok) ctx.Fail(at, "a property of type " + p.type + " holding " + JsonExcerpt(p.value));
  };
  // Whole numbers count as floats, since a file may write 3 for 3.0. The FLT_MAX limit keeps the
  // later conversion to float in range.
  if (p.type == "bool") expect(p.value.is_boolean());
  else if (p.type == "int") expect(FitsInt(p.value));
  else if (p.type == "float") expect(p.value.is_number() && std::abs(p.value.get<double>()) <= FLT_MAX);
  else if (p.type == "object") expect(FitsInt(p.value));
  else if (p.type == "string" || p.type == "color" || p.type == "file") expect(p.value.is_string());
  else if (p.type == "class")
    ctx.Fail(at, "class properties are not supported: give each member a property of its own");
  else ctx.Fail(at, "unknown property type \"" + p.type + "\"");
}

// The first type in the list is the one the error message asks for, so callers put the preferred
// type first. `place` must not name the property yet, as that is added here.
void ExpectType(const ImportContext& ctx, const tiled::Property& p, std::initializer_list<const char*> types,
                const std::string& place) {
  const std::string at = PropertyPlace(place, p.name);
  if (std::none_of(types.begin(), types.end(), [&](const char* t) { return p.type == t; }))
    ctx.Fail(at, std::string("should be a ") + *types.begin() + " property, not " + p.type);
  CheckValue(ctx, p, at);
}

// Paths in a map are relative to the map's own folder. With the map in assets/Maps,
// "../Sprites/a.png" normalizes to assets/Sprites/a.png and comes back as "Sprites/a.png". The
// work is on the text of the paths alone, without looking at the disk; an empty value becomes
// null.
Json FilePath(const ImportContext& ctx, const std::string& value, const std::string& place) {
  if (value.empty()) return nullptr;
  const fs::path assets = ctx.engine.resources().AssetsRoot();
  const fs::path file = (ctx.map.file.parent_path() / value).lexically_normal();
  const fs::path relative = file.lexically_relative(assets);
  // An empty result means that no relative path exists, for instance between different roots; a
  // leading ".." means that the file lies above or beside the assets folder.
  if (relative.empty() || *relative.begin() == "..") ctx.Fail(place, "the file " + value + " is outside the assets folder");
  return relative.generic_string();
}

// Lets a string property carry a list: "[1, 2]" becomes a JSON array, while "1, 2" stays text.
Json TextValue(const ImportContext& ctx, const std::string& text, const std::string& place) {
  if (text.empty() || text.front() != '[') return text;
  try {
    return ParseJsonText(text, ctx.file, place);
  } catch (const JsonNestingError&) {
    // Passed on unchanged so that the nesting error keeps its own message and is not reported as a
    // malformed list.
    throw;
  } catch (const DataError&) {
    ctx.Fail(place, "a value starting with '[' is read as a JSON list, and " + Excerpt(text) + " is not one");
  }
}

Json ColorValue(const ImportContext& ctx, const std::string& text, const std::string& place) {
  Color color;
  if (text.empty()) ctx.Fail(place, "the colour is not set");
  if (!tiled::ParseTiledColor(text, color)) ctx.Fail(place, "\"" + text + "\" is not a colour");
  return FormatColor(color);
}

// Splits the name at the last '/' and then at the first '.' after it: "Body/Wheel/Sprite.color"
// gives the child path "Body/Wheel", the type "Sprite" and the field "color". Dots in child names
// therefore do no harm.
void ApplyOverride(ImportContext& ctx, GameObject& object, const tiled::Property& p, const std::string& place) {
  const size_t slash = p.name.rfind('/');
  const std::string path = slash == std::string::npos ? "" : p.name.substr(0, slash);
  const std::string target = slash == std::string::npos ? p.name : p.name.substr(slash + 1);
  const size_t dot = target.find('.');
  if (dot == std::string::npos)
    ctx.Fail(place, "unknown property: name a field as ComponentType.field, or use tag, layer or active");
  const std::string typeName = target.substr(0, dot), fieldName = target.substr(dot + 1);
  GameObject* holder = path.empty() ? &object : object.Find(path);
  if (!holder) ctx.Fail(place, "the object has no child \"" + path + "\"");
  const ComponentType* type = ctx.engine.registry().Find(typeName);
  if (!type) ctx.Fail(place, "unknown component type \"" + typeName + "\"");
  // Compares type pointers from the registry, so the component's type must be the registry's own
  // entry. With several components of one type, the first gets the value.
  auto component = std::find_if(holder->Components().begin(), holder->Components().end(),
                                [&](const auto& c) { return c->Type() == type; });
  if (component == holder->Components().end())
    ctx.Fail(place, "the object " + (path.empty() ? "" : "\"" + path + "\" ") + "has no " + typeName +
                        " (its template decides its components)");
  const FieldInfo* field = type->FindField(fieldName);
  if (!field) ctx.Fail(place, typeName + " has no field \"" + fieldName + "\"");
  // ctx.fields goes along because it holds the pending references, which ResolveReferences works
  // through once the objects are attached.
  field->read(**component, FieldValue(ctx, p, place), ctx.fields, place);
}
}  // namespace

// Like the other Take functions, checks the type only when the property is there; the fallback is
// returned as it is.
bool TakeBool(const ImportContext& ctx, tiled::Properties& properties, std::string_view name, bool fallback,
              const std::string& place) {
  auto p = Take(properties, name);
  if (!p) return fallback;
  ExpectType(ctx, *p, {"bool"}, place);
  return p->value.get<bool>();
}

int TakeInt(const ImportContext& ctx, tiled::Properties& properties, std::string_view name, int fallback,
            const std::string& place) {
  auto p = Take(properties, name);
  if (!p) return fallback;
  ExpectType(ctx, *p, {"int"}, place);
  return p->value.get<int>();
}

float TakeFloat(const ImportContext& ctx, tiled::Properties& properties, std::string_view name, float fallback,
                const std::string& place) {
  auto p = Take(properties, name);
  if (!p) return fallback;
  // A whole-number property is accepted as well, and its value converts to float.
  ExpectType(ctx, *p, {"float", "int"}, place);
  return p->value.get<float>();
}

std::string TakeString(const ImportContext& ctx, tiled::Properties& properties, std::string_view name,
                       const std::string& place) {
  auto p = Take(properties, name);
  if (!p) return "";
  ExpectType(ctx, *p, {"string"}, place);
  return p->value.get<std::string>();
}

// Callers can use 0 for "no object" without a separate flag: Attach reads a parent id of 0 as the
// layer's object.
int TakeObjectId(const ImportContext& ctx, tiled::Properties& properties, std::string_view name,
                 const std::string& place) {
  auto p = Take(properties, name);
  if (!p) return 0;
  ExpectType(ctx, *p, {"object"}, place);
  return p->value.get<int>();
}

// Checks the value itself because overrides arrive here without going through ExpectType.
Json FieldValue(const ImportContext& ctx, const tiled::Property& p, const std::string& place) {
  CheckValue(ctx, p, place);
  // Reading it as a double makes 3 in the file a floating-point JSON number instead of an integer.
  if (p.type == "float") return p.value.get<double>();
  if (p.type == "string") return TextValue(ctx, p.value.get<std::string>(), place);
  if (p.type == "color") return ColorValue(ctx, p.value.get<std::string>(), place);
  if (p.type == "file") return FilePath(ctx, p.value.get<std::string>(), place);
  if (p.type == "object") {
    const int id = p.value.get<int>();
    // Object 12 becomes "@12", to be looked up by id later, as the object may not be built yet; 0
    // becomes null.
    return id == 0 ? Json(nullptr) : Json("@" + std::to_string(id));
  }
  // Only bool and int get this far, and their JSON form already fits.
  return p.value;
}

void ApplyProperties(ImportContext& ctx, GameObject& object, const tiled::Properties& properties,
                     const std::string& place) {
  for (const tiled::Property& p : properties) {
    const std::string at = PropertyPlace(place, p.name);
    if (p.name == "tag") {
      // Given `place` and not `at`, since ExpectType adds the property's name itself.
      ExpectType(ctx, p, {"string"}, place);
      object.SetTag(p.value.get<std::string>());
    } else if (p.name == "layer") {
      ExpectType(ctx, p, {"string"}, place);
      const int layer = LayerFromName(p.value.get<std::string>());
      if (layer < 0) ctx.Fail(at, "unknown layer \"" + p.value.get<std::string>() + "\"");
      object.SetLayer(layer);
    } else if (p.name == "active") {
      ExpectType(ctx, p, {"bool"}, place);
      object.SetActive(p.value.get<bool>());
    } else {
      ApplyOverride(ctx, object, p, at);
    }
  }
}

}  // namespace sb

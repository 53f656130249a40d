/*
 * Turns JSON scene and template data into detached GameObject trees, and copies live ones.
 * Building has two passes: BuildObject works down through children and nested templates while
 * references collect in the Scope's context, then Resolve looks them up once the tree is complete.
 * Every template gets a Scope of its own, so its ids and paths are kept apart from those of the
 * file that uses it. Copying has two passes as well, structure first and field values second. The
 * Instantiate functions place a finished tree and give it to the world.
 */
#include "platform/scene/scene_builder.h"

#include <set>

#include "platform/resources/resources.h"
#include "platform/scene/json_text.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "platform/scene/layers.h"

namespace sb {

namespace {
// Counts templates within templates, not children: only BuildInstance adds one to the depth.
// Depths 0 to 15 pass, so a template that holds itself stops with an error at 16 instead of
// recursing without end.
constexpr int kMaxTemplateDepth = 16;

// BuildObject rejects any key outside this set, so a new key read further down has to be added
// here too.
const std::set<std::string> kObjectKeys{"name", "id", "tag", "layer", "active", "position", "rotation",
                                        "scale", "components", "children", "template", "overrides"};

// Extends the position used in error messages: "/objects/0" and "name" give "/objects/0/name".
std::string Child(const std::string& ptr, const std::string& key) { return ptr + "/" + key; }
}  // namespace

ReadContext SceneBuilder::Context(const std::string& file) const {
  return ReadContext{m_world.engine(), m_world.services().resources, file, {}};
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::BuildScene(const Json& doc) {
  Scope scope{Context(m_file), {}, {}, false};
  if (!doc.is_object()) scope.ctx.Fail("", "a scene is an object with a list \"objects\"");
  for (auto& [key, value] : doc.items())
    if (key != "objects" && key != "name") scope.ctx.Fail("/" + key, "unknown key \"" + key + "\"");
  auto it = doc.find("objects");
  if (it == doc.end() || !it->is_array()) scope.ctx.Fail("/objects", "expected a list of objects");
  std::vector<std::unique_ptr<GameObject>> roots;
  for (size_t i = 0; i < it->size(); ++i) {
    roots.push_back(BuildObject((*it)[i], "/objects/" + std::to_string(i), scope, 0));
    // The raw pointer stays good when `roots` grows, since only the unique_ptrs move and not the
    // objects.
    scope.roots.push_back(roots.back().get());
  }
  // Waits for the last root, so an object may refer to one that comes later in the list.
  Resolve(scope);
  return roots;
}

std::unique_ptr<GameObject> SceneBuilder::BuildTemplate(const ObjectTemplate& tmpl) {
  SceneBuilder inner(m_world, tmpl.file);
  Scope scope{Context(tmpl.file), {}, {}, true};
  auto root = inner.BuildObject(tmpl.data, "", scope, 0);
  // Needed before Resolve: with no root in the scope, "." and every relative path would find
  // nothing.
  scope.roots.push_back(root.get());
  inner.Resolve(scope);
  return root;
}

// Keys are checked before the branch on "template", so plain objects and template instances accept
// the same set, except that "overrides" needs a template.
std::unique_ptr<GameObject> SceneBuilder::BuildObject(const Json& j, const std::string& ptr, Scope& scope,
                                                      int depth) {
  if (!j.is_object()) scope.ctx.Fail(ptr, "expected an object, found " + JsonKindName(j));
  for (auto& [key, value] : j.items())
    if (!kObjectKeys.count(key)) scope.ctx.Fail(Child(ptr, key), "unknown key \"" + key + "\"");
  if (j.contains("template")) return BuildInstance(j, ptr, scope, depth);
  if (j.contains("overrides")) scope.ctx.Fail(Child(ptr, "overrides"), "overrides need a \"template\"");
  auto object = m_world.NewDetached("GameObject");
  ReadObjectProperties(*object, j, ptr, scope);
  if (auto c = j.find("components"); c != j.end()) AddComponents(*object, *c, Child(ptr, "components"), scope);
  if (auto c = j.find("children"); c != j.end()) AddChildren(*object, *c, Child(ptr, "children"), scope, depth);
  return object;
}

// Builds the template's tree first, then lays the instance's own values over it. Properties,
// overrides, components and children written beside "template" are read in the caller's scope, so
// their references are looked up in the calling file.
std::unique_ptr<GameObject> SceneBuilder::BuildInstance(const Json& j, const std::string& ptr, Scope& scope,
                                                        int depth) {
  const std::string tptr = Child(ptr, "template");
  if (!j["template"].is_string()) scope.ctx.Fail(tptr, "expected a template path");
  if (depth >= kMaxTemplateDepth) scope.ctx.Fail(tptr, "templates nest too deep (a template that holds itself?)");
  std::shared_ptr<const ObjectTemplate> tmpl;
  try {
    tmpl = m_world.services().resources.Load<ObjectTemplate>(j["template"].get<std::string>());
  } catch (const DataError&) {
    // Passed on unchanged to keep the file and place it already names; other failures are reported
    // at this "template" key.
    throw;
  } catch (const std::exception& e) {
    scope.ctx.Fail(tptr, e.what());
  }
  SceneBuilder inner(m_world, tmpl->file);
  Scope innerScope{Context(tmpl->file), {}, {}, true};
  auto object = inner.BuildObject(tmpl->data, "", innerScope, depth + 1);
  innerScope.roots.push_back(object.get());
  // Done before the instance's values are applied, so the template's paths are matched against its
  // own names and children, not against additions or renames made by the instance.
  inner.Resolve(innerScope);
  ReadObjectProperties(*object, j, ptr, scope);
  // Comes before AddComponents, so an override can only reach components the template itself
  // brought.
  if (auto c = j.find("overrides"); c != j.end()) ApplyOverrides(*object, *c, Child(ptr, "overrides"), scope);
  if (auto c = j.find("components"); c != j.end()) AddComponents(*object, *c, Child(ptr, "components"), scope);
  if (auto c = j.find("children"); c != j.end()) AddChildren(*object, *c, Child(ptr, "children"), scope, depth);
  return object;
}

// Keys that are absent leave the object as it is, which lets an instance keep the template's
// values for whatever it does not mention.
void SceneBuilder::ReadObjectProperties(GameObject& object, const Json& j, const std::string& ptr,
                                        Scope& scope) {
  ReadContext& ctx = scope.ctx;
  if (auto v = j.find("name"); v != j.end()) {
    std::string name;
    FieldCodec<std::string>::Read(name, *v, ctx, Child(ptr, "name"));
    // Paths are split at '/', so such a name could not be reached by a reference or an override.
    if (name.find('/') != std::string::npos) ctx.Fail(Child(ptr, "name"), "a name cannot hold '/'");
    object.SetName(name);
  }
  if (auto v = j.find("id"); v != j.end()) {
    std::string id;
    FieldCodec<std::string>::Read(id, *v, ctx, Child(ptr, "id"));
    // Ids are unique per scope, not per world: two instances of one template can both hold the
    // same id inside.
    if (!scope.ids.emplace(id, &object).second) ctx.Fail(Child(ptr, "id"), "the id \"" + id + "\" is used twice");
  }
  if (auto v = j.find("tag"); v != j.end()) {
    std::string tag;
    FieldCodec<std::string>::Read(tag, *v, ctx, Child(ptr, "tag"));
    object.SetTag(tag);
  }
  if (auto v = j.find("layer"); v != j.end()) {
    // A name or a whole number is accepted. The range is tested before the conversion to int, and
    // anything unusable becomes -1 to share the error below. Number 3 passes although it has no
    // name.
    int layer = v->is_string() ? LayerFromName(v->get<std::string>())
                               : (v->is_number_integer() && FitsInteger<int>(*v) ? v->get<int>() : -1);
    if (layer < 0 || layer >= kLayerCount) ctx.Fail(Child(ptr, "layer"), "unknown layer " + JsonExcerpt(*v));
    object.SetLayer(layer);
  }
  if (auto v = j.find("active"); v != j.end()) {
    bool active = true;
    FieldCodec<bool>::Read(active, *v, ctx, Child(ptr, "active"));
    object.SetActive(active);
  }
  if (auto v = j.find("position"); v != j.end()) {
    Vec3 p;
    FieldCodec<Vec3>::Read(p, *v, ctx, Child(ptr, "position"));
    object.SetLocalPosition(p);
  }
  if (auto v = j.find("rotation"); v != j.end()) {
    float r = 0;
    FieldCodec<float>::Read(r, *v, ctx, Child(ptr, "rotation"));
    object.SetLocalRotation(r);
  }
  if (auto v = j.find("scale"); v != j.end()) {
    Vec3 s{1, 1, 1};
    if (v->is_number()) {
      // One number scales all three axes: 2 gives (2, 2, 2).
      const float k = static_cast<float>(ReadFiniteNumber(*v, ctx, Child(ptr, "scale")));
      s = {k, k, k};
    } else {
      s.z = 1;
      FieldCodec<Vec3>::Read(s, *v, ctx, Child(ptr, "scale"));
      // A list of two leaves depth unscaled: [2, 3] gives (2, 3, 1).
      if (v->size() == 2) s.z = 1;
    }
    object.SetLocalScale(s);
  }
}

void SceneBuilder::AddComponents(GameObject& object, const Json& list, const std::string& ptr, Scope& scope) {
  if (!list.is_array()) scope.ctx.Fail(ptr, "expected a list of components");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string cptr = ptr + "/" + std::to_string(i);
    const Json& cj = list[i];
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      scope.ctx.Fail(cptr, "a component is an object with a \"type\"");
    const std::string typeName = cj["type"].get<std::string>();
    const ComponentType* type = m_world.services().registry.Find(typeName);
    if (!type) scope.ctx.Fail(Child(cptr, "type"), "unknown component type \"" + typeName + "\"");
    // The object owns the component from here on; `c` only borrows it while the fields are read.
    Component* c = object.AddComponent(m_world.services().registry.Create(*type));
    ReadFields(*c, cj, cptr, scope, true);
  }
}

void SceneBuilder::AddChildren(GameObject& object, const Json& list, const std::string& ptr, Scope& scope,
                               int depth) {
  if (!list.is_array()) scope.ctx.Fail(ptr, "expected a list of objects");
  for (size_t i = 0; i < list.size(); ++i) {
    // Depth is passed on unchanged, as a child is not a further template level.
    object.AttachChild(BuildObject(list[i], ptr + "/" + std::to_string(i), scope, depth));
  }
}

// Shared by component lists and overrides. In a list "type" has already chosen the component and
// is skipped; in an override it is looked up like any other field name.
void SceneBuilder::ReadFields(Component& component, const Json& j, const std::string& ptr, Scope& scope,
                              bool typeKeyAllowed) {
  if (!j.is_object()) scope.ctx.Fail(ptr, "expected an object of field values");
  const ComponentType* type = component.Type();
  for (auto& [key, value] : j.items()) {
    if (typeKeyAllowed && key == "type") continue;
    // Handled before the field lookup, so "enabled" works for every component without being a
    // registered field.
    if (key == "enabled") {
      bool on = true;
      FieldCodec<bool>::Read(on, value, scope.ctx, Child(ptr, key));
      component.SetEnabled(on);
      continue;
    }
    const FieldInfo* field = type ? type->FindField(key) : nullptr;
    if (!field) scope.ctx.Fail(Child(ptr, key), component.TypeName() + " has no field \"" + key + "\"");
    field->read(component, value, scope.ctx, Child(ptr, key));
  }
}

void SceneBuilder::ApplyOverrides(GameObject& instance, const Json& overrides, const std::string& ptr,
                                  Scope& scope) {
  if (!overrides.is_object())
    scope.ctx.Fail(ptr, "expected an object of \"Child/Path/ComponentType\": {fields}");
  for (auto& [key, fields] : overrides.items()) {
    const std::string optr = Child(ptr, key);
    // The last slash parts path from type: "Body/Eye/Sprite" means the Sprite on child "Body/Eye",
    // while plain "Sprite" means the one on the instance's root.
    size_t slash = key.rfind('/');
    std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
    GameObject* target = slash == std::string::npos ? &instance : instance.Find(key.substr(0, slash));
    if (!target) scope.ctx.Fail(optr, "the template has no child \"" + key.substr(0, slash) + "\"");
    const ComponentType* type = m_world.services().registry.Find(typeName);
    if (!type) scope.ctx.Fail(optr, "unknown component type \"" + typeName + "\"");
    Component* component = nullptr;
    // Takes the first component of exactly this type; a second one on the same object cannot be
    // overridden.
    for (auto& c : target->Components())
      if (c->Type() == type) {
        component = c.get();
        break;
      }
    if (!component) scope.ctx.Fail(optr, "the template's object has no " + typeName);
    ReadFields(*component, fields, optr, scope, false);
  }
}

// Paths take three forms. "@door" looks up the id "door"; in a template the path starts below the
// root, with "." for the root itself; in a scene its first part names a root.
GameObject* SceneBuilder::FindInScope(const Scope& scope, const std::string& path) const {
  if (path[0] == '@') {
    auto it = scope.ids.find(path.substr(1));
    return it == scope.ids.end() ? nullptr : it->second;
  }
  if (scope.relativeToRoot) {
    GameObject* root = scope.roots.empty() ? nullptr : scope.roots.front();
    return path == "." ? root : (root ? root->Find(path) : nullptr);
  }
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  // Roots may share a name, so a failed search below one moves on to the next. For "A/B/C" the
  // head is "A" and "B/C" is searched under each root called "A".
  for (GameObject* root : scope.roots) {
    if (root->name() != head) continue;
    if (slash == std::string::npos) return root;
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void SceneBuilder::Resolve(Scope& scope) {
  for (PendingRef& ref : scope.ctx.refs) {
    GameObject* target = FindInScope(scope, ref.path);
    if (!target) scope.ctx.Fail(ref.pointer, "no object \"" + ref.path + "\" in this file");
    // The object exists but lacks the component the field asks for, hence an error separate from
    // the one for a missing object.
    if (!ref.assign(target))
      scope.ctx.Fail(ref.pointer, "\"" + ref.path + "\" has no component " + ref.expected);
  }
  scope.ctx.refs.clear();
}

namespace {
// First pass of a copy: creates the objects and components and records each original with its copy
// in `ctx`, leaving registered field values for CloneDetached.
std::unique_ptr<GameObject> CloneStructure(const GameObject& original, CopyContext& ctx,
                                           const std::type_info* without) {
  World& world = original.world();
  auto copy = world.NewDetached(original.name());
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  copy->SetActive(original.activeSelf());
  copy->SetLocalPosition(original.LocalPosition());
  copy->SetLocalRotation(original.LocalRotation());
  copy->SetLocalScale(original.LocalScale());
  ctx.objects[&original] = copy.get();
  for (auto& c : original.Components()) {
    const Component& component = *c;
    if (without && typeid(component) == *without) continue;
    // Without a registered type there is nothing to create the copy from and no field list to
    // copy, so the whole clone is given up.
    if (!c->Type())
      throw std::logic_error("cannot copy " + original.Path() + ": its component " +
                             ReadableTypeName(typeid(component)) + " is not registered");
    Component* dst = copy->AddComponent(world.services().registry.Create(*c->Type()));
    dst->SetEnabled(c->enabled());
    ctx.components[c.get()] = dst;
  }
  // Passing null limits `without` to the root; children keep components of that type.
  for (auto& child : original.Children()) copy->AttachChild(CloneStructure(*child, ctx, nullptr));
  return copy;
}
}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original, const std::type_info* without) {
  CopyContext ctx;
  auto copy = CloneStructure(original, ctx, without);
  // Runs once the whole tree is mapped, so a reference to a later sibling can already be turned to
  // its copy. Type() cannot be null here, as CloneStructure throws on such components.
  for (auto& [src, dst] : ctx.components)
    for (const FieldInfo& field : src->Type()->fields) field.copy(*src, *dst, ctx);
  return copy;
}

namespace {
// Takes a world position and rotation and converts them to the parent's local ones, because the
// object is adopted directly under it.
GameObject* PlaceAndAdopt(std::unique_ptr<GameObject> object, Vec3 position, float rotation, GameObject* parent) {
  if (parent) {
    Vec2 local = parent->InverseTransformPoint(position);
    // Depth is a plain difference and so is rotation: z 5 under a parent at 2 gives 3, and 90
    // under a parent at 30 gives 60.
    object->SetLocalPosition({local.x, local.y, position.z - parent->Position().z});
    object->SetLocalRotation(rotation - parent->Rotation());
  } else {
    object->SetLocalPosition(position);
    object->SetLocalRotation(rotation);
  }
  // Fetched before the move, which leaves `object` empty.
  World& world = object->world();
  return world.Adopt(std::move(object), parent);
}
}  // namespace

GameObject* Instantiate(World& world, const ObjectTemplate& tmpl, Vec3 position, float rotation,
                        GameObject* parent) {
  SceneBuilder builder(world, tmpl.file);
  return PlaceAndAdopt(builder.BuildTemplate(tmpl), position, rotation, parent);
}

GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent,
                        const std::type_info* without) {
  return PlaceAndAdopt(CloneDetached(original, without), position, rotation, parent);
}

}  // namespace sb

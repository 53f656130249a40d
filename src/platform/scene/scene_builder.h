#pragma once
// Builds scene objects from scene data (scene files, templates) and copies live objects.
// Built trees are detached: nothing in them runs until the world adopts them, so a load
// that fails leaves nothing half-built.
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace sb {

class GameObject;
class World;

class SceneBuilder {
 public:
  SceneBuilder(World& world, std::string file) : m_world(world), m_file(std::move(file)) {}

  // A scene document {"objects": [...]}; references are paths from the scene's roots.
  std::vector<std::unique_ptr<GameObject>> BuildScene(const Json& doc);
  // A template's object; references are paths from the template's root ("." is the root).
  std::unique_ptr<GameObject> BuildTemplate(const ObjectTemplate& tmpl);

 private:
  struct Scope {
    ReadContext ctx;
    std::unordered_map<std::string, GameObject*> ids;
    std::vector<GameObject*> roots;
    bool relativeToRoot = false;
  };

  std::unique_ptr<GameObject> BuildObject(const Json& j, const std::string& ptr, Scope& scope, int depth);
  std::unique_ptr<GameObject> BuildInstance(const Json& j, const std::string& ptr, Scope& scope, int depth);
  void ReadObjectProperties(GameObject& object, const Json& j, const std::string& ptr, Scope& scope);
  void AddComponents(GameObject& object, const Json& list, const std::string& ptr, Scope& scope);
  void AddChildren(GameObject& object, const Json& list, const std::string& ptr, Scope& scope, int depth);
  void ApplyOverrides(GameObject& instance, const Json& overrides, const std::string& ptr, Scope& scope);
  void ReadFields(Component& component, const Json& j, const std::string& ptr, Scope& scope,
                  bool typeKeyAllowed);
  void Resolve(Scope& scope);
  GameObject* FindInScope(const Scope& scope, const std::string& path) const;

  ReadContext Context(const std::string& file) const;

  World& m_world;
  std::string m_file;
};

// A copy of a live object and its children, detached; references inside the copied tree
// point into the copy. `without` leaves components of that type off the copy's root.
std::unique_ptr<GameObject> CloneDetached(const GameObject& original, const std::type_info* without = nullptr);

// Copies that join the world at once (woken and enabled), at a world position and rotation.
GameObject* Instantiate(World& world, const ObjectTemplate& tmpl, Vec3 position, float rotation,
                        GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation,
                        GameObject* parent = nullptr, const std::type_info* without = nullptr);

}  // namespace sb

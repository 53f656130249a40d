#pragma once
// Copies of a template (or of a live object) taken from a pool and given back, instead of
// being made and destroyed each time. Pooled copies belong to the scene and end with it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace sb {

class World;
class GameObject;
struct ObjectTemplate;

class ObjectPool {
 public:
  explicit ObjectPool(World& world) : m_world(world) {}

  GameObject* Spawn(const ObjectTemplate& tmpl, Vec3 position, float rotation, GameObject* parent = nullptr);
  GameObject* Spawn(const GameObject& original, Vec3 position, float rotation, GameObject* parent = nullptr);
  // Back to its pool, inactive; an object that did not come from a pool is destroyed.
  void Despawn(GameObject* object);
  void Preload(const ObjectTemplate& tmpl, int count);
  void Preload(const GameObject& original, int count);
  bool IsFromPool(const GameObject* object) const;
  size_t FreeCount(const void* source) const;

 private:
  struct Member {
    GameObject* object;
    uint64_t id;
  };
  template <class Source>
  GameObject* SpawnFrom(const Source& source, Vec3 position, float rotation, GameObject* parent);
  template <class Source>
  void PreloadFrom(const Source& source, int count);
  GameObject* TakeFree(const void* source);

  World& m_world;
  std::unordered_map<const void*, std::vector<Member>> m_free;
  std::unordered_map<uint64_t, const void*> m_sourceOf;  // object id -> its pool
};

}  // namespace sb

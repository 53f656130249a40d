/*
 * Hands out copies of a template or live object and keeps despawned ones for reuse. A pool is
 * identified by its source's address: m_free holds the idle copies per source, and m_sourceOf
 * remembers by object id which source a copy came from. Spawn tries TakeFree first and builds a
 * new copy only when that finds nothing.
 */
#include "platform/scene/object_pool.h"

#include "platform/scene/scene_builder.h"
#include "platform/scene/world.h"

namespace sb {

namespace {
std::unique_ptr<GameObject> Build(World& world, const ObjectTemplate& tmpl) {
  SceneBuilder builder(world, tmpl.file);
  return builder.BuildTemplate(tmpl);
}
// The world goes unused here, as CloneDetached takes it from the original; the parameter lets the
// templates below call either overload.
std::unique_ptr<GameObject> Build(World&, const GameObject& original) { return CloneDetached(original); }

void Place(GameObject& object, Vec3 position, float rotation) {
  object.SetPosition(position);
  object.SetRotation(rotation);
}
}  // namespace

// Takes the most recently returned copy first. Entries whose object is gone or about to be
// destroyed are dropped on the way, along with their m_sourceOf record.
GameObject* ObjectPool::TakeFree(const void* source) {
  auto it = m_free.find(source);
  if (it == m_free.end()) return nullptr;
  World& world = m_world;
  while (!it->second.empty()) {
    Member m = it->second.back();
    it->second.pop_back();
    if (world.IsAlive(m.object, m.id) && !m.object->IsDestroyPending()) return m.object;
    m_sourceOf.erase(m.id);  // went with its scene
  }
  return nullptr;
}

template <class Source>
GameObject* ObjectPool::SpawnFrom(const Source& source, Vec3 position, float rotation, GameObject* parent) {
  if (GameObject* reused = TakeFree(&source)) {
    if (parent && reused->Parent() != parent) reused->SetParent(parent);
    // Placed while still inactive, so code that runs on activation sees the new position.
    Place(*reused, position, rotation);
    reused->SetActive(true);
    return reused;
  }
  auto object = Build(m_world, source);
  // Recorded before Adopt wakes the object, so IsFromPool already holds for code run by the
  // waking.
  m_sourceOf[object->Id()] = &source;
  object->SetLocalPosition(position);
  object->SetLocalRotation(rotation);
  GameObject* live = m_world.Adopt(std::move(object));
  if (parent) live->SetParent(parent);
  return live;
}

// Adds `count` copies to those already free: preloading 3 twice leaves 6. Zero or less adds none.
template <class Source>
void ObjectPool::PreloadFrom(const Source& source, int count) {
  for (int i = 0; i < count; ++i) {
    auto object = Build(m_world, source);
    object->SetActive(false);  // wakes when first spawned
    m_sourceOf[object->Id()] = &source;
    GameObject* live = m_world.Adopt(std::move(object));
    m_free[&source].push_back({live, live->Id()});
  }
}

GameObject* ObjectPool::Spawn(const ObjectTemplate& tmpl, Vec3 position, float rotation, GameObject* parent) {
  return SpawnFrom(tmpl, position, rotation, parent);
}
GameObject* ObjectPool::Spawn(const GameObject& original, Vec3 position, float rotation, GameObject* parent) {
  return SpawnFrom(original, position, rotation, parent);
}
void ObjectPool::Preload(const ObjectTemplate& tmpl, int count) { PreloadFrom(tmpl, count); }
void ObjectPool::Preload(const GameObject& original, int count) { PreloadFrom(original, count); }

void ObjectPool::Despawn(GameObject* object) {
  if (!object) return;
  auto it = m_sourceOf.find(object->Id());
  if (it == m_sourceOf.end()) {
    m_world.Destroy(object);
    return;
  }
  // A second push would let two later spawns receive the same object.
  if (!object->activeSelf()) return;  // already back in its pool
  object->SetActive(false);
  m_free[it->second].push_back({object, object->Id()});
}

bool ObjectPool::IsFromPool(const GameObject* object) const { return m_sourceOf.count(object->Id()) > 0; }

// Can include copies that have since died, because only TakeFree weeds them out.
size_t ObjectPool::FreeCount(const void* source) const {
  auto it = m_free.find(source);
  return it == m_free.end() ? 0 : it->second.size();
}

}  // namespace sb

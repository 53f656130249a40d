#pragma once
// The running world: owns every scene object, drives the life notices and the per-frame
// phases, and performs deferred destroys.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_services.h"

namespace sb {

class World {
 public:
  explicit World(SceneServices services) : m_services(services) {}
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return m_services.engine; }
  const SceneServices& services() const { return m_services; }
  // Hears every change of a watched object (one watcher: the physics facility).
  void SetChangeWatcher(ObjectChangeWatcher* watcher) { m_changeWatcher = watcher; }

  // A new object in the running world (under parent, or as a root of the current scene).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A detached object for builders: nothing runs until it is adopted.
  std::unique_ptr<GameObject> NewDetached(std::string name);
  // Puts a detached tree into the world and wakes and enables what is active in it.
  GameObject* Adopt(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
  // A whole scene: every root is in place before the first Awake.
  void AdoptScene(std::vector<std::unique_ptr<GameObject>> roots);

  // Deferred to the end of the frame; the object and its children leave together.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Keeps the object's root across scene loads.
  void MarkPersistent(GameObject* object);
  bool IsPersistent(const GameObject* object) const;

  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_roots; }
  GameObject* Find(std::string_view path) const;
  GameObject* FindById(uint64_t id) const;
  bool IsAlive(const GameObject* object, uint64_t id) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (Component* c : m_components)
      if (c && (includeInactive || c->IsActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }

  // Frame phases.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // Starts, updates and late-updates the running components under `root` alone: a screen
  // that stays live while the rest of the game is held.
  void RunFrameOf(const GameObject& root);
  void FlushDestroyed();
  // Disables every component of the scene (not the persistent objects), then destroys them.
  void DisableScene();
  void DestroyScene();
  // Quitting: disables and destroys everything, persistent objects included.
  void DestroyAll();

 private:
  friend class GameObject;
  friend class Component;
  uint64_t NextId() { return m_nextId++; }
  void Register(GameObject& object);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void DestroyNow(GameObject& object);
  void ForgetComponent(Component& c);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  template <class T>
  class StackedCopy;

  SceneServices m_services;
  std::vector<std::unique_ptr<GameObject>> m_roots;
  std::vector<Component*> m_components;  // creation order; null once destroyed
  std::vector<Component*> m_startQueue;
  std::vector<Component*> m_starting;  // the queue RunStarts is going through
  std::vector<Component*> m_frameOf;   // the components RunFrameOf is going through
  std::vector<uint64_t> m_destroyQueue;
  std::vector<Component*> m_componentDestroyQueue;
  std::unordered_map<uint64_t, GameObject*> m_alive;
  uint64_t m_nextId = 1;
  bool m_componentsDirty = false;
  ObjectChangeWatcher* m_changeWatcher = nullptr;
  std::vector<Component*> m_componentStack;  // of Activate and Deactivate
  std::vector<GameObject*> m_objectStack;
};

}  // namespace sb

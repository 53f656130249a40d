#pragma once
// A scene object: a node of the scene tree with a transform, activation, tag and layer,
// holding components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace sb {

class Component;
class Engine;
class GameObject;
class World;

// Told when a watched object (GameObject::WatchChanges), or one of its parents, changes its
// transform, its parent or its layer; physics keeps its bodies in step this way.
class ObjectChangeWatcher {
 public:
  virtual void ObjectChanged(GameObject& object) = 0;

 protected:
  ~ObjectChangeWatcher() = default;
};

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return m_world; }
  Engine& engine() const;
  uint64_t Id() const { return m_id; }
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int layer() const { return m_layer; }
  void SetLayer(int layer) {
    m_layer = layer;
    Changed();
  }

  // Activation: active in the hierarchy only if it and all its parents are.
  bool activeSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // Is part of the running world (not a detached copy under construction, not destroyed).
  bool IsLive() const { return m_live; }
  bool IsDestroyPending() const { return m_destroyPending; }

  // Transform; rotation is the z angle in degrees.
  Vec3 LocalPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    Changed();
  }
  float LocalRotation() const { return m_localRotation; }
  void SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    Changed();
  }
  Vec3 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vec3 s) {
    m_localScale = s;
    Changed();
  }
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 Right() const;  // the object's x axis in world space
  Vec2 Up() const;

  // Hierarchy.
  GameObject* Parent() const { return m_parent; }
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  // Takes a detached child (from a builder); on a live object the child joins the world.
  GameObject* AttachChild(std::unique_ptr<GameObject> child);
  size_t ChildCount() const { return m_children.size(); }
  GameObject* GetChild(size_t index) const { return m_children.at(index).get(); }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_children; }
  // Finds a descendant by a path of names such as "Canvas/PanelPause"; nullptr when absent.
  GameObject* Find(std::string_view path) const;
  // The path from the root, names joined with '/'.
  std::string Path() const;
  GameObject* Root();

  // Marks this object and its parents: its changes, and its parents', then reach the world's
  // change watcher. Unwatched objects change at the cost of one test.
  void WatchChanges();
  bool ChangesWatched() const { return m_changesWatched; }

  // Components.
  template <class T>
  T* GetComponent() const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : m_children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : m_children) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
  }
  // Attaches a component; on a live, active object it wakes and enables at once.
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

 private:
  friend class World;
  void Changed() {
    if (m_changesWatched) TellWatcher();
  }
  void TellWatcher();

  World& m_world;
  uint64_t m_id;
  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_live = false;
  bool m_destroyPending = false;
  bool m_persistent = false;
  bool m_changesWatched = false;
  Vec3 m_localPosition;
  float m_localRotation = 0;
  Vec3 m_localScale{1, 1, 1};
  GameObject* m_parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace sb

#pragma once
// Base of every component: one class per kind of placed object. Override the life notices
// that the component uses; the world calls them in the frame order of docs/engine.md.
#include <string>

#include "platform/task/task.h"

namespace sb {

class Engine;
class GameObject;
class TaskScheduler;
class World;
struct ComponentType;
struct Collision2D;
class Collider2D;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *m_object; }
  Engine& engine() const;
  // The component's own switch; it runs only while its object is also active.
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const { return m_live; }
  const std::string& TypeName() const;
  const ComponentType* Type() const { return m_type; }

  template <class T>
  T* GetComponent() const;

  TaskHandle StartTask(std::string name, Task task);
  void StopTask(TaskHandle handle);
  void StopTask(const std::string& name);
  void StopAllTasks();

  // Physics notices, delivered after the physics step to the components on the bodies involved.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}

 private:
  TaskScheduler& Tasks() const;

  friend class World;
  friend class GameObject;
  friend class ComponentRegistry;
  GameObject* m_object = nullptr;
  const ComponentType* m_type = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_live = false;  // OnEnable called and OnDisable not yet
};

}  // namespace sb

#include "platform/scene/game_object.h"

namespace sb {
template <class T>
T* Component::GetComponent() const {
  return m_object->GetComponent<T>();
}
}  // namespace sb

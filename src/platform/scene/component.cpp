/*
 * Ties a component to the world its object belongs to: task calls go to that world's scheduler
 * with the component as owner, and flipping the enabled switch becomes enable or disable calls on
 * the world, so nearly everything here needs m_object set by GameObject::AddComponent first.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "platform/task/task_scheduler.h"

namespace sb {

Engine& Component::engine() const { return m_object->engine(); }

TaskScheduler& Component::Tasks() const { return m_object->world().services().tasks; }

const std::string& Component::TypeName() const {
  static const std::string unregistered = "Component";
  return m_type ? m_type->name : unregistered;
}

void Component::SetEnabled(bool on) {
  if (m_enabled == on) return;
  m_enabled = on;
  // Detached or inactive, only the flag changes; GameObject::AddComponent reads it when deciding
  // whether to enable.
  if (!m_object || !m_object->IsLive() || !m_object->ActiveInHierarchy()) return;
  World& world = m_object->world();
  // Testing m_live keeps OnEnable and OnDisable paired, even when the switch flips during a
  // notice.
  if (on && !m_live) world.EnableComponent(*this);
  if (!on && m_live) world.DisableComponent(*this);
}

TaskHandle Component::StartTask(std::string name, Task task) {
  // A task of an inactive object would never be ended by its deactivation.
  if (!m_object->IsLive() || !m_object->ActiveInHierarchy()) {
    m_object->world().services().log.Error("task " + name + " not started: " + m_object->Path() + " is inactive");
    return {};
  }
  return Tasks().Start(this, std::move(name), std::move(task));
}
void Component::StopTask(TaskHandle handle) { Tasks().Stop(handle); }
void Component::StopTask(const std::string& name) { Tasks().StopNamed(this, name); }
void Component::StopAllTasks() { Tasks().StopAll(this); }

}  // namespace sb

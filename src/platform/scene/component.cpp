#include "platform/scene/component.h"

#include "platform/app/engine.h"

namespace sb {

Engine& Component::engine() const { return m_object->engine(); }

const std::string& Component::TypeName() const {
  static const std::string unregistered = "Component";
  return m_type ? m_type->name : unregistered;
}

void Component::SetEnabled(bool on) {
  if (m_enabled == on) return;
  m_enabled = on;
  if (!m_object || !m_object->IsLive() || !m_object->ActiveInHierarchy()) return;
  World& world = m_object->world();
  if (on && !m_live) world.EnableComponent(*this);
  if (!on && m_live) world.DisableComponent(*this);
}

TaskHandle Component::StartTask(std::string name, Task task) {
  // A task of an inactive object would never be ended by its deactivation.
  if (!m_object->IsLive() || !m_object->ActiveInHierarchy()) {
    engine().log().Error("task " + name + " not started: " + m_object->Path() + " is inactive");
    return {};
  }
  return engine().tasks().Start(this, std::move(name), std::move(task));
}
void Component::StopTask(TaskHandle handle) { engine().tasks().Stop(handle); }
void Component::StopTask(const std::string& name) { engine().tasks().StopNamed(this, name); }
void Component::StopAllTasks() { engine().tasks().StopAll(this); }

}  // namespace sb

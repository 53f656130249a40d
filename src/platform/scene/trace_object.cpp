/*
 * Names an object by its scene path and a component by path, colon and type name; null pointers
 * give JSON null.
 */
#include "platform/events/trace_value.h"
#include "platform/scene/component.h"

namespace sb {

nlohmann::json TraceObject(const GameObject* object) {
  return object ? nlohmann::json(object->Path()) : nlohmann::json();
}

nlohmann::json TraceObject(const Component* component) {
  if (!component) return nullptr;
  return component->gameObject().Path() + ":" + component->TypeName();
}

}  // namespace sb

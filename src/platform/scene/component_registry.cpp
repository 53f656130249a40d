/*
 * Stores component types and indexes them by scene-data name and by C++ type, handing out pointers
 * into its own storage that created components then keep as their type, so the registry must
 * outlive them.
 */
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <stdexcept>

namespace sb {

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

void ComponentRegistry::Add(ComponentType type) {
  if (m_byName.count(type.name)) throw std::logic_error("component type registered twice: " + type.name);
  m_types.push_back(std::move(type));
  const ComponentType* t = &m_types.back();
  // Both maps point at the stored element, because the parameter has been moved from.
  m_byName[t->name] = t;
  // emplace keeps the first entry when one class is registered under two names.
  m_byType.emplace(t->type, t);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = m_byName.find(std::string(name));
  return it == m_byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = m_byType.find(type);
  return it == m_byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const ComponentType& type) const {
  auto c = type.create();
  c->m_type = &type;
  return c;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& t : m_types) names.push_back(t.name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace sb

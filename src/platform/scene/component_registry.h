/*
 * Describes each component class by a name, a factory and a list of fields, so that components can
 * be created and filled without knowing their C++ class. Register builds the description at
 * compile time's direction and passes it to Add, which rejects a repeated name.
 */
#pragma once
// Component types by the names scene data uses, with their authored fields.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace sb {

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(std::string_view field) const;
};

// Satisfied by a class with a callable static Fields; others register with an empty field list.
template <class C>
concept HasFields = requires(FieldList<C>& f) { C::Fields(f); };

class ComponentRegistry {
 public:
  template <class C>
  void Register(std::string name) {
    ComponentType type{std::move(name), typeid(C), [] { return std::make_unique<C>(); }, {}};
    if constexpr (HasFields<C>) {
      // The list appends straight into type.fields, so it must be filled before the move below.
      FieldList<C> list(type.fields);
      C::Fields(list);
    }
    Add(std::move(type));
  }
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  std::unique_ptr<Component> Create(const ComponentType& type) const;
  std::vector<std::string> Names() const;

 private:
  void Add(ComponentType type);
  // A deque leaves existing elements in place on push_back, so the pointers in both maps stay
  // valid.
  std::deque<ComponentType> m_types;
  std::unordered_map<std::string, const ComponentType*> m_byName;
  std::unordered_map<std::type_index, const ComponentType*> m_byType;
};

}  // namespace sb

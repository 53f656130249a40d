#pragma once
// Operations that scene data may wire to a button's press or a toggle's change, by component
// type and name. Components expose theirs once at start:
//   AddWidgetCall<BallDropper>(engine, "Drop", &BallDropper::Drop);
//   AddWidgetCall<PauseSwitch>(engine, "SetPaused", &PauseSwitch::SetPaused);  // void(bool)
// and scene data names the object and the operation:
//   {"type": "Button", "onClick": [{"target": "Dropper", "call": "Drop"}]}
// A button calls operations without a value; a toggle calls either kind, giving its new value
// to those that take one. The operation is looked up on the target object at each call, so a
// target destroyed meanwhile is skipped (and logged), never called.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/system.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace sb {

class Engine;
class GameObject;

class WidgetCalls : public System {
 public:
  using Operation = std::function<void(Component&, bool value)>;

  void Add(std::type_index type, std::string name, Operation operation, bool takesValue);
  // The first component of the object with an operation of that name (one that takes no
  // value, unless `valueGiven`), or null.
  Component* Find(const GameObject& object, const std::string& name, bool valueGiven) const;
  void Call(Component& component, const std::string& name, bool value) const;

 private:
  struct Entry {
    Operation operation;
    bool takesValue;
  };
  std::map<std::pair<std::type_index, std::string>, Entry> m_operations;
};

// Started with the canvas; an engine without one (a lean test engine) gets one at the first
// registration, so game setup registers its operations either way.
WidgetCalls& WidgetCallsOf(Engine& engine);

template <class C, class Owner>
  requires std::is_base_of_v<Owner, C> && std::is_base_of_v<Component, C>
void AddWidgetCall(Engine& engine, std::string name, void (Owner::*operation)()) {
  WidgetCallsOf(engine).Add(
      typeid(C), std::move(name), [operation](Component& c, bool) { (static_cast<C&>(c).*operation)(); }, false);
}

template <class C, class Owner>
  requires std::is_base_of_v<Owner, C> && std::is_base_of_v<Component, C>
void AddWidgetCall(Engine& engine, std::string name, void (Owner::*operation)(bool)) {
  WidgetCallsOf(engine).Add(
      typeid(C), std::move(name), [operation](Component& c, bool v) { (static_cast<C&>(c).*operation)(v); }, true);
}

// One wired operation: {"target": object reference, "call": operation name}.
struct WidgetCall {
  GameObject* target = nullptr;
  uint64_t targetId = 0;  // tells a live target from a destroyed one
  std::string call;
};
// What a button wires (no value) and what a toggle wires (its new value, where taken).
struct PressCall : WidgetCall {
  static constexpr bool kGivesValue = false;
};
struct ValueCall : WidgetCall {
  static constexpr bool kGivesValue = true;
};

void ReadWidgetCall(WidgetCall& out, bool valueGiven, const Json& j, ReadContext& ctx, const std::string& ptr);
void CopyWidgetCall(const WidgetCall& src, WidgetCall& dst, CopyContext& ctx);
void Invoke(Engine& engine, const WidgetCall& call, bool valueGiven, bool value);

template <class Call>
void CallAll(Engine& engine, const std::vector<Call>& calls, bool value = false) {
  for (const WidgetCall& c : calls) Invoke(engine, c, Call::kGivesValue, value);
}

template <>
struct FieldCodec<PressCall> {
  static void Read(PressCall& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
    ReadWidgetCall(out, false, j, ctx, ptr);
  }
  static void Copy(const PressCall& src, PressCall& dst, CopyContext& ctx) { CopyWidgetCall(src, dst, ctx); }
};

template <>
struct FieldCodec<ValueCall> {
  static void Read(ValueCall& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
    ReadWidgetCall(out, true, j, ctx, ptr);
  }
  static void Copy(const ValueCall& src, ValueCall& dst, CopyContext& ctx) { CopyWidgetCall(src, dst, ctx); }
};

}  // namespace sb

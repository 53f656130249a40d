/*
 * Maps a component type and operation name to a callable, and reads, copies and invokes the calls
 * wired in scene data. Reading checks that the target offers a suitable operation and stores the
 * object with its id. Invoking checks that id, then searches the target's components again.
 */
#include "platform/ui/widget_calls.h"

#include "platform/engine/engine.h"
#include "platform/scene/game_object.h"

namespace sb {

WidgetCalls& WidgetCallsOf(Engine& engine) {
  if (WidgetCalls* calls = engine.TryGet<WidgetCalls>()) return *calls;
  return engine.AddSystem(std::make_unique<WidgetCalls>());
}

void WidgetCalls::Add(std::type_index type, std::string name, Operation operation, bool takesValue) {
  // Registering the same type and name again replaces the earlier entry, whether or not either
  // takes a value.
  m_operations[{type, std::move(name)}] = Entry{std::move(operation), takesValue};
}

Component* WidgetCalls::Find(const GameObject& object, const std::string& name, bool valueGiven) const {
  for (auto& component : object.Components()) {
    const Component& c = *component;
    // The key is the component's dynamic type and must match exactly, so an operation registered
    // for a base class is not found on a derived one.
    auto it = m_operations.find({std::type_index(typeid(c)), name});
    // For a button, an operation that takes a value is passed over and the search goes on to the
    // next component.
    if (it != m_operations.end() && (valueGiven || !it->second.takesValue)) return component.get();
  }
  return nullptr;
}

void WidgetCalls::Call(Component& component, const std::string& name, bool value) const {
  auto it = m_operations.find({std::type_index(typeid(component)), name});
  if (it != m_operations.end()) it->second.operation(component, value);
}

void ReadWidgetCall(WidgetCall& out, bool valueGiven, const Json& j, ReadContext& ctx, const std::string& ptr) {
  if (!j.is_object()) ctx.Fail(ptr, "expected {\"target\": object, \"call\": operation}, found " + JsonKindName(j));
  auto call = j.find("call");
  if (call == j.end() || !call->is_string() || call->get<std::string>().empty())
    ctx.Fail(ptr + "/call", "expected the name of an operation");
  auto target = j.find("target");
  if (target == j.end() || !target->is_string() || target->get<std::string>().empty())
    ctx.Fail(ptr + "/target", "expected an object reference");
  // The target stays null until the reference resolves, and Invoke skips a null target without
  // logging.
  out = WidgetCall{nullptr, 0, call->get<std::string>()};
  const WidgetCalls& calls = WidgetCallsOf(ctx.engine);
  const std::string kind = valueGiven ? "" : " that takes no value";
  ReadReference(*target, ctx, ptr + "/target", "with an operation \"" + out.call + "\"" + kind,
                [&out, &calls, valueGiven](GameObject* object) {
                  if (!calls.Find(*object, out.call, valueGiven)) return false;
                  out.target = object;
                  out.targetId = object->Id();
                  return true;
                });
}

void CopyWidgetCall(const WidgetCall& src, WidgetCall& dst, CopyContext& ctx) {
  auto it = ctx.objects.find(src.target);
  // A target with an entry in the copy map is replaced by its counterpart; any other stays shared
  // with the source.
  dst.target = it == ctx.objects.end() ? src.target : it->second;
  dst.targetId = dst.target ? dst.target->Id() : 0;
  dst.call = src.call;
}

void Invoke(Engine& engine, const WidgetCall& call, bool valueGiven, bool value) {
  if (!call.target) return;
  const WidgetCalls& calls = WidgetCallsOf(engine);
  // The pointer is followed only once the world confirms it together with its id.
  Component* component = engine.world().IsAlive(call.target, call.targetId)
                             ? calls.Find(*call.target, call.call, valueGiven)
                             : nullptr;
  if (!component) {
    engine.log().Line("widget operation \"" + call.call + "\": its target is gone");
    return;
  }
  calls.Call(*component, call.call, value);
}

}  // namespace sb

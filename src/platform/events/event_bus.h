#pragma once
// The game's event broadcaster: string-named events with zero to three typed arguments,
// delivered synchronously in registration order. A name is bound to one payload kind by its
// first registration; a handler is identified by (owner instance, member operation).
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/type_name.h"
#include "platform/events/event.h"
#include "platform/events/trace_value.h"

namespace sb {

class EventError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Arguments travel as their plain types: "menu" and const std::string& both mean std::string.
template <class T>
using EventArg = std::conditional_t<std::is_convertible_v<T, const char*> &&
                                        !std::is_same_v<std::decay_t<T>, std::nullptr_t>,
                                    std::string, std::remove_cvref_t<T>>;

class EventBus {
 public:
  using TraceSink = std::function<void(const std::string& name, nlohmann::json args)>;
  using NoteSink = std::function<void(nlohmann::json line)>;

  template <class C, class... Args>
  void AddListener(const std::string& name, C* owner, void (C::*member)(Args...)) {
    static_assert(sizeof...(Args) <= 3, "game events carry at most three arguments");
    using Fn = std::function<void(EventArg<Args>...)>;
    auto fn = std::make_shared<Fn>([owner, member](EventArg<Args>... a) { (owner->*member)(a...); });
    Add(name, Kind<EventArg<Args>...>(), KindName<EventArg<Args>...>(),
        Handler{owner, MemberKey(member), std::move(fn)});
  }

  template <class C, class... Args>
  void RemoveListener(const std::string& name, C* owner, void (C::*member)(Args...)) {
    Remove(name, Kind<EventArg<Args>...>(), KindName<EventArg<Args>...>(), owner, MemberKey(member));
  }

  // A declared event: the listener takes exactly its payload, and so does a broadcast.
  template <class C, class... Params, class... Args>
    requires std::is_same_v<std::tuple<EventArg<Params>...>, std::tuple<Args...>>
  void AddListener(const Event<Args...>& event, C* owner, void (C::*member)(Params...)) {
    AddListener(std::string(event.name), owner, member);
  }

  template <class C, class... Params, class... Args>
    requires std::is_same_v<std::tuple<EventArg<Params>...>, std::tuple<Args...>>
  void RemoveListener(const Event<Args...>& event, C* owner, void (C::*member)(Params...)) {
    RemoveListener(std::string(event.name), owner, member);
  }

  template <class... Args, class... Given>
    requires std::is_same_v<std::tuple<EventArg<Given>...>, std::tuple<Args...>>
  void Broadcast(const Event<Args...>& event, Given&&... given) {
    Broadcast(std::string(event.name), std::forward<Given>(given)...);
  }

  template <class... Args>
  void Broadcast(const std::string& name, Args&&... args) {
    using Fn = std::function<void(EventArg<Args>...)>;
    if (m_trace) m_trace(name, nlohmann::json::array({TraceValue(args)...}));
    const SnapshotScope snapshot(*this, name, Kind<EventArg<Args>...>());
    for (auto& fn : snapshot.calls()) (*static_cast<Fn*>(fn.get()))(args...);
  }

  bool HasListeners(const std::string& name) const { return m_table.count(name) > 0; }
  size_t ListenerCount(const std::string& name) const;
  // Drops whatever a destroyed owner left registered, so no handler outlives its component.
  void ForgetOwner(const void* owner);
  void SetTrace(TraceSink sink) { m_trace = std::move(sink); }
  // A line for the run's trace that no listener hears: what a tool watching the run wants to
  // know (where the ball came to rest) without a game event of its own.
  void Note(nlohmann::json line) {
    if (m_note) m_note(std::move(line));
  }
  bool Noting() const { return static_cast<bool>(m_note); }
  void SetNoteSink(NoteSink sink) { m_note = std::move(sink); }

 private:
  using MemberBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Handler {
    const void* owner;
    MemberBytes member;
    std::shared_ptr<void> call;
  };
  struct Binding {
    std::type_index kind;
    std::string kindName;
    std::vector<Handler> handlers;
  };

  template <class... Args>
  static std::type_index Kind() { return typeid(void (*)(Args...)); }
  template <class... Args>
  static std::string KindName() {
    std::string s = "Callback";
    if constexpr (sizeof...(Args) > 0) {
      s += "<";
      bool first = true;
      ((s += (first ? "" : ", ") + ReadableTypeName(typeid(Args)), first = false), ...);
      s += ">";
    }
    return s;
  }
  template <class M>
  static MemberBytes MemberKey(M member) {
    static_assert(sizeof(M) <= sizeof(MemberBytes));
    MemberBytes bytes{};
    std::memcpy(bytes.data(), &member, sizeof(M));
    return bytes;
  }

  void Add(const std::string& name, std::type_index kind, const std::string& kindName, Handler h);
  void Remove(const std::string& name, std::type_index kind, const std::string& kindName,
              const void* owner, const MemberBytes& member);
  // The handlers of one broadcast, copied, so that handlers may add and remove listeners. One
  // list per depth of broadcasts within handlers, kept, so that a broadcast allocates nothing
  // once the lists have grown.
  class SnapshotScope {
   public:
    SnapshotScope(EventBus& bus, const std::string& name, std::type_index kind);
    ~SnapshotScope();
    SnapshotScope(const SnapshotScope&) = delete;
    SnapshotScope& operator=(const SnapshotScope&) = delete;
    const std::vector<std::shared_ptr<void>>& calls() const { return m_calls; }

   private:
    EventBus& m_bus;
    std::vector<std::shared_ptr<void>>& m_calls;
  };

  std::map<std::string, Binding> m_table;
  TraceSink m_trace;
  NoteSink m_note;
  std::deque<std::vector<std::shared_ptr<void>>> m_snapshots;  // a deque: lists stay in place
  size_t m_depth = 0;
};

}  // namespace sb

/*
 * Keeps a table from event name to a binding of one signature and its handlers in order of
 * registration. Adding, removing and broadcasting all compare signatures and throw EventError on a
 * mismatch. A broadcast runs over a copy made by SnapshotScope, so handlers can change the table
 * meanwhile.
 */
#include "platform/events/event_bus.h"

#include <algorithm>

namespace sb {

void EventBus::Add(const std::string& name, std::type_index kind, const std::string& kindName,
                   Handler h) {
  auto it = m_table.find(name);
  if (it == m_table.end()) {
    m_table.emplace(name, Binding{kind, kindName, {std::move(h)}});
    return;
  }
  if (it->second.kind != kind) {
    throw EventError("Attempting to add listener with inconsistent signature for event type " +
                     name + ". Current listeners have type " + it->second.kindName +
                     " and listener being added has type " + kindName);
  }
  // Duplicates are not filtered: a handler added twice is called twice and has to be removed
  // twice.
  it->second.handlers.push_back(std::move(h));
}

void EventBus::Remove(const std::string& name, std::type_index kind, const std::string& kindName,
                      const void* owner, const MemberBytes& member) {
  auto it = m_table.find(name);
  if (it == m_table.end()) {
    throw EventError("Attempting to remove listener for event type " + name +
                     " but it has no listeners.");
  }
  Binding& binding = it->second;
  if (binding.kind != kind) {
    throw EventError("Attempting to remove listener with inconsistent signature for event type " +
                     name + ". Current listeners have type " + binding.kindName +
                     " and listener being removed has type " + kindName);
  }
  auto match = std::find_if(binding.handlers.begin(), binding.handlers.end(), [&](const Handler& h) {
    return h.owner == owner && h.member == member;
  });
  if (match == binding.handlers.end()) {
    throw EventError("Attempting to remove a listener that is not registered for event type " +
                     name + ".");
  }
  binding.handlers.erase(match);
  // The name goes with its last handler, so a later listener may bind it to another signature.
  if (binding.handlers.empty()) m_table.erase(it);
}

// The depth picks the list: an outer broadcast fills list 0, and one sent from its handlers fills
// list 1 while list 0 is still being walked. Handlers added meanwhile wait for the next broadcast;
// removed ones are still in the copy.
EventBus::SnapshotScope::SnapshotScope(EventBus& bus, const std::string& name, std::type_index kind)
    : m_bus(bus),
      m_calls(bus.m_depth < bus.m_snapshots.size() ? bus.m_snapshots[bus.m_depth] : bus.m_snapshots.emplace_back()) {
  auto it = bus.m_table.find(name);
  if (it == bus.m_table.end()) return;
  if (it->second.kind != kind) {
    // Thrown before the depth is raised, because the destructor does not run for a constructor
    // that throws.
    throw EventError("Broadcasting message " + name +
                     " but listeners have a different signature than the broadcaster.");
  }
  for (const Handler& h : it->second.handlers) m_calls.push_back(h.call);
  ++bus.m_depth;
}

EventBus::SnapshotScope::~SnapshotScope() {
  if (m_calls.empty()) return;  // a broadcast nobody hears takes no depth
  // Clearing releases the handlers but keeps the list's capacity for the next broadcast at this
  // depth.
  m_calls.clear();
  --m_bus.m_depth;
}

size_t EventBus::ListenerCount(const std::string& name) const {
  auto it = m_table.find(name);
  return it == m_table.end() ? 0 : it->second.handlers.size();
}

void EventBus::ForgetOwner(const void* owner) {
  for (auto it = m_table.begin(); it != m_table.end();) {
    auto& handlers = it->second.handlers;
    std::erase_if(handlers, [owner](const Handler& h) { return h.owner == owner; });
    // Erasing yields the next valid iterator, so the loop can drop emptied names as it goes.
    it = handlers.empty() ? m_table.erase(it) : std::next(it);
  }
}

}  // namespace sb

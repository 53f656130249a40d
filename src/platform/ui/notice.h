#pragma once
// A list of listeners that game code attaches to a widget: a button's onClick, a toggle's
// onValueChanged. Listeners run in the order added, over a copy of the list, so a listener
// may add or remove listeners while it runs.
#include <algorithm>
#include <functional>
#include <vector>

namespace sb {

template <class... Args>
class Notice {
 public:
  using Listener = std::function<void(Args...)>;

  // The returned number removes the listener again.
  int AddListener(Listener listener) {
    m_listeners.push_back({m_nextId, std::move(listener)});
    return m_nextId++;
  }
  void RemoveListener(int id) {
    std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
  }
  bool HasListeners() const { return !m_listeners.empty(); }
  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = m_listeners;
    for (const Entry& e : snapshot) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> m_listeners;
  int m_nextId = 1;
};

}  // namespace sb

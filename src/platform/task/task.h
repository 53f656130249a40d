#pragma once
// Timed tasks: C++20 coroutines owned by a component. The first step runs inside the call
// that starts the task; `co_await` one of the waits below to resume on a later frame.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace sb {

struct TaskEntry;

class [[nodiscard]] Task {
 public:
  struct promise_type {
    TaskEntry* entry = nullptr;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (m_handle) m_handle.destroy();
  }
  Handle Release() { return std::exchange(m_handle, {}); }

 private:
  explicit Task(Handle h) : m_handle(h) {}
  Handle m_handle;
};

// Identifies one started task; stays harmless after the task has ended.
struct TaskHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TaskHandle&) const = default;
};

enum class WakeKind { NextFrame, ScaledSeconds, UnscaledSeconds };

namespace detail {
void SuspendEntry(TaskEntry* entry, WakeKind kind, double seconds);
}

template <WakeKind K>
struct WaitAwaiter {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const { detail::SuspendEntry(h.promise().entry, K, seconds); }
  void await_resume() const noexcept {}
};

// Waits in scaled time: stands still while the time scale is 0.
inline WaitAwaiter<WakeKind::ScaledSeconds> WaitSeconds(double seconds) { return {seconds}; }
// Waits in real time, for screens that animate while the game is paused.
inline WaitAwaiter<WakeKind::UnscaledSeconds> WaitUnscaledSeconds(double seconds) { return {seconds}; }
inline WaitAwaiter<WakeKind::NextFrame> NextFrame() { return {0}; }

}  // namespace sb

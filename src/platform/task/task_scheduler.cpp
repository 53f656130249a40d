/*
 * Start wraps a coroutine in an entry and runs it at once up to its first wait, which writes the
 * frame and wake time into that entry; ResumeDue later continues the entries that are due. Ending
 * a task takes two stages: Kill marks the entry dead and frees its coroutine unless that is
 * running, then Compact drops the entry from the list. Compaction waits until m_resumeDepth is
 * back at 0, because steps may start or stop tasks while the list is being walked.
 */
#include "platform/task/task_scheduler.h"

#include <algorithm>

#include "platform/time/time.h"

namespace sb {

// Summed frame times carry rounding; a wait of 1 s must end after 50 steps of 0.02 s.
constexpr double kWaitEpsilon = 1e-6;

namespace detail {
// The clock read here must be the one ResumeDue compares with for the same kind. For NextFrame
// only suspendedFrame matters, and wakeAt goes unread.
void SuspendEntry(TaskEntry* entry, WakeKind kind, double seconds) {
  entry->wake = kind;
  entry->suspendedFrame = entry->time->FrameCount();
  double now = kind == WakeKind::UnscaledSeconds ? entry->time->UnscaledTime() : entry->time->GameTime();
  entry->wakeAt = now + seconds;
}
}  // namespace detail

TaskScheduler::~TaskScheduler() {
  for (auto& e : m_entries)
    if (e->handle) e->handle.destroy();
}

TaskHandle TaskScheduler::Start(Component* owner, std::string name, Task task) {
  auto entry = std::make_unique<TaskEntry>();
  entry->id = m_nextId++;
  entry->owner = owner;
  entry->name = std::move(name);
  entry->handle = task.Release();
  entry->time = &m_time;
  // Must be set before the first Resume, since the wait awaiters find their entry through the
  // promise.
  entry->handle.promise().entry = entry.get();
  TaskEntry& ref = *entry;
  // The id is copied before Resume, because a task that finishes in its first step may already be
  // compacted away when Resume returns.
  const TaskHandle handle{ref.id};
  m_entries.push_back(std::move(entry));
  Resume(ref);
  return handle;
}

void TaskScheduler::Resume(TaskEntry& entry) {
  entry.running = true;
  ++m_resumeDepth;
  // Cleanup sits in a destructor so that it also runs when the step throws. `running` is cleared
  // first, otherwise Kill would return early and leave the finished coroutine alive.
  struct Guard {
    TaskScheduler& s;
    TaskEntry& e;
    ~Guard() {
      e.running = false;
      --s.m_resumeDepth;
      if (e.dead || e.handle.done()) s.Kill(e);
      if (s.m_resumeDepth == 0) s.Compact();
    }
  } guard{*this, entry};
  entry.handle.resume();
}

void TaskScheduler::Kill(TaskEntry& entry) {
  entry.dead = true;
  if (entry.running || !entry.handle) return;  // destroyed once the running step suspends
  entry.handle.destroy();
  entry.handle = {};
}

void TaskScheduler::Compact() {
  std::erase_if(m_entries, [](const auto& e) { return e->dead && !e->handle; });
}

void TaskScheduler::Stop(TaskHandle handle) {
  for (auto& e : m_entries)
    if (e->id == handle.id && !e->dead) Kill(*e);
  if (m_resumeDepth == 0) Compact();
}

void TaskScheduler::StopNamed(const Component* owner, const std::string& name) {
  for (auto& e : m_entries)
    if (e->owner == owner && e->name == name && !e->dead) Kill(*e);
  if (m_resumeDepth == 0) Compact();
}

void TaskScheduler::StopAll(const Component* owner) {
  for (auto& e : m_entries)
    if (e->owner == owner && !e->dead) Kill(*e);
  if (m_resumeDepth == 0) Compact();
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const auto& e) { return e->id == handle.id && !e->dead; });
}

size_t TaskScheduler::CountOf(const Component* owner) const {
  return std::count_if(m_entries.begin(), m_entries.end(),
                       [&](const auto& e) { return e->owner == owner && !e->dead; });
}

void TaskScheduler::ResumeDue() {
  const int64_t frame = m_time.FrameCount();
  const size_t count = m_entries.size();
  ++m_resumeDepth;  // no compaction while walking the list
  // The count is taken before the walk, which keeps out tasks appended by resumed steps; indexing
  // survives the reallocation such an append may cause.
  for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
    TaskEntry& e = *m_entries[i];
    // A wait begun in frame 10 ends in frame 11 at the earliest, even one of 0 seconds.
    if (e.dead || e.running || e.suspendedFrame >= frame) continue;
    bool due = true;
    if (e.wake == WakeKind::ScaledSeconds) due = m_time.GameTime() + kWaitEpsilon >= e.wakeAt;
    if (e.wake == WakeKind::UnscaledSeconds) due = m_time.UnscaledTime() + kWaitEpsilon >= e.wakeAt;
    if (due) Resume(e);
  }
  --m_resumeDepth;
  if (m_resumeDepth == 0) Compact();
}

}  // namespace sb

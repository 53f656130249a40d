#pragma once
// Keeps the suspended tasks and resumes them in the frame's task phase.
#include <memory>
#include <string>
#include <vector>

#include "platform/task/task.h"

namespace sb {

class Component;
class Time;

struct TaskEntry {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::string name;
  Task::Handle handle;
  WakeKind wake = WakeKind::NextFrame;
  double wakeAt = 0;
  int64_t suspendedFrame = 0;
  bool running = false;
  bool dead = false;
  const Time* time = nullptr;
};

class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time) : m_time(time) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  TaskHandle Start(Component* owner, std::string name, Task task);
  void Stop(TaskHandle handle);
  void StopNamed(const Component* owner, const std::string& name);
  void StopAll(const Component* owner);
  bool IsRunning(TaskHandle handle) const;
  size_t CountOf(const Component* owner) const;
  // Resumes every task whose wait is over; tasks started meanwhile wait for the next frame.
  void ResumeDue();

 private:
  void Resume(TaskEntry& entry);
  void Kill(TaskEntry& entry);
  void Compact();

  const Time& m_time;
  std::vector<std::unique_ptr<TaskEntry>> m_entries;
  uint64_t m_nextId = 1;
  int m_resumeDepth = 0;
};

}  // namespace sb

#pragma once
// Copies of this process that keep a level run at a moment of play, so that every shot tried
// from there starts from the same state without replaying what led to it. A holder forks one
// child per job it is sent; the child plays the job, reports its outcome and exits, or, when
// asked to hold, stays on as the holder of the run where the job ended. A fork costs more
// than a shot's play, so a holder sent many jobs at once gets copies of itself that fork beside
// it. At most `workers` children play at once; results come back in the order of the jobs,
// whatever the timing.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "solver/job.h"
#include "solver/outcome.h"

namespace solver {

class LevelRun;

class ForkPool {
 public:
  using Holder = int;
  struct Task {
    Holder from;
    Job job;
    bool hold = false;
  };
  struct Result {
    Outcome outcome;
    std::optional<Holder> holder;  // when the task asked to hold and the play did not fail
  };

  // Throws std::runtime_error when this process runs more than one thread: a fork copies
  // only the calling thread, and a lock another thread held would never be let go.
  ForkPool(LevelRun& run, PlayRules rules, int workers);
  ~ForkPool();
  ForkPool(const ForkPool&) = delete;
  ForkPool& operator=(const ForkPool&) = delete;

  // A holder of the run as it stands in this process now.
  Holder HoldHere();
  std::vector<Result> Run(const std::vector<Task>& tasks);
  // Stops at the first task, in task order, whose outcome is `enough`: the results end with
  // it, and the tasks after it are not played to their end.
  std::vector<Result> RunUntil(const std::vector<Task>& tasks, const std::function<bool(const Outcome&)>& enough);
  void Release(Holder holder);
  size_t Holders() const { return m_holders.size(); }
  int64_t JobsPlayed() const { return m_jobsPlayed; }
  // The processor time the copies of this process spent so far: the children on their jobs,
  // the holders on forking them (as far as their latest child knows).
  double CopiesCpuSeconds() const;

 private:
  // One process holding a holder's state, by the coordinator's end of its channel.
  struct Copy {
    int fd;
    int inFlight = 0;       // jobs sent to it whose children have not reported
    double cpuSeconds = 0;  // spent holding, as its latest child reported
  };
  struct Running {
    size_t task;
    size_t copy;
  };
  size_t FreestCopy(Holder holder);
  void Start(const Task& task, size_t index, std::map<int, Running>& running);
  Result Finish(const Task& task, size_t copy, int fd);

  LevelRun& m_run;
  PlayRules m_rules;
  int m_workers;
  int m_copiesPerHolder;
  std::map<Holder, std::vector<Copy>> m_holders;
  std::vector<int> m_children;  // this process's own children, reaped at the end
  Holder m_nextHolder = 1;
  int64_t m_jobsPlayed = 0;
  double m_childCpuSeconds = 0;
  double m_releasedCpuSeconds = 0;
};

// Threads of this process, from /proc/self/task.
int ThreadCount();
// User and system time of this process (RUSAGE_SELF) or of its waited-for children.
double CpuSeconds(int who);

}  // namespace solver

/*
 * Plays jobs in forked copies of a level, so that each starts from a state already reached.
 * HoldHere forks a holder that waits in Serve. RunUntil sends tasks to holders through Start; a
 * holder forks a child for each, the child reports on a channel of its own, and Finish reads it. A
 * child asked to hold then becomes a holder itself, and its report channel becomes its command
 * channel. A holder ends when its channel closes, so stray copies of a descriptor must be closed
 * in every process that inherits them.
 */
#include "solver/fork_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "solver/channel.h"
#include "solver/player.h"

namespace solver {

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; }

// What a process spent before it began holding (a child that holds played its job first).
[[noreturn]] void Serve(LevelRun& run, const PlayRules& rules, int channel, double cpuBefore);

// In a fresh child: plays the job, reports, and holds or exits. Never returns: a child
// must not run the destructors of what it copied (the parent's run, its channels).
// `holderCpu`: what the holder had spent holding when it forked this child.
[[noreturn]] void PlayAndReport(LevelRun& run, const PlayRules& rules, const Job& job, bool hold, int channel,
                                double holderCpu) {
  Outcome outcome;
  try {
    outcome = Play(run, job, rules);
  } catch (const std::exception& e) {
    // A job that throws is still reported, which tells it apart from a child that crashed and sent
    // nothing.
    outcome.end = End::Failed;
    outcome.error = e.what();
  }
  try {
    SendMessage(
        channel,
        nlohmann::json{{"outcome", outcome.ToJson()}, {"cpu", CpuSeconds(RUSAGE_SELF)}, {"holderCpu", holderCpu}}
            .dump());
  } catch (const std::exception&) {
    _exit(1);
  }
  // The time spent so far has just been reported as "cpu". Passing it as the starting point keeps
  // it out of the holding time: 3 s of play and 3.2 s in total later count as 0.2 s.
  if (hold && outcome.end != End::Failed) Serve(run, rules, channel, CpuSeconds(RUSAGE_SELF));
  _exit(0);
}

// A holder: forks a child for each job sent, until its channel closes.
[[noreturn]] void Serve(LevelRun& run, const PlayRules& rules, int channel, double cpuBefore) {
  signal(SIGCHLD, SIG_IGN);  // its children are reaped by the system
  for (;;) {
    // Receives the socket sent along with the command, on which the new child will answer.
    int report = -1;
    nlohmann::json command;
    try {
      const std::optional<std::string> message = ReceiveMessage(channel, &report);
      if (!message) _exit(0);
      command = nlohmann::json::parse(*message);
    } catch (const std::exception&) {
      _exit(1);
    }
    const double holderCpu = CpuSeconds(RUSAGE_SELF) - cpuBefore;
    const pid_t pid = fork();
    if (pid == 0) {
      // The child answers on its own socket; keeping the holder's would leave two processes on one
      // command channel.
      close(channel);
      // A copy starts from 0 because a forked process begins with its CPU time at zero.
      if (command.contains("copy")) Serve(run, rules, report, 0);
      PlayAndReport(run, rules, Job::FromJson(command["job"]), command["hold"], report, holderCpu);
    }
    if (pid < 0) {
      Outcome failed;
      failed.error = "cannot fork a child to play a shot";
      try {
        SendMessage(report, failed.ToJson().dump());
      } catch (const std::exception&) {
      }
    }
    // The holder must let go of the child's end. Otherwise a crashed child would not show as a
    // closed channel and the pool would wait forever.
    close(report);
  }
}

}  // namespace

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// Linux lists one entry per thread in this directory.
int ThreadCount() {
  int threads = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
  return threads;
}

// A quarter of the workers, rounded up, is the limit of copies per holder: 8 workers give 2, 9
// give 3.
ForkPool::ForkPool(LevelRun& run, PlayRules rules, int workers)
    : m_run(run), m_rules(rules), m_workers(workers), m_copiesPerHolder(std::max(1, (workers + 3) / 4)) {
  if (const int threads = ThreadCount(); threads > 1)
    throw std::runtime_error("the headless game runs " + std::to_string(threads) +
                             " threads; copies of it made by fork would lose all but one");
  if (m_workers < 1) throw std::runtime_error("at least one worker is needed");
}

// The channels close before the wait, since a holder ends only when its channel does; the other
// order would hang. Only direct children are waited for, as the rest were forked by holders.
ForkPool::~ForkPool() {
  for (auto& [holder, copies] : m_holders)
    for (const Copy& copy : copies) close(copy.fd);
  for (int pid : m_children) waitpid(pid, nullptr, 0);
}

double ForkPool::CopiesCpuSeconds() const {
  double seconds = m_childCpuSeconds;
  for (auto& [holder, copies] : m_holders)
    for (const Copy& copy : copies) seconds += copy.cpuSeconds;
  return seconds + m_releasedCpuSeconds;
}

ForkPool::Holder ForkPool::HoldHere() {
  const auto [mine, theirs] = MakeChannel();
  std::fflush(nullptr);  // what is buffered is printed once, not once per copy
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork a holder of the level");
  if (pid == 0) {
    // The new holder inherits the pool's ends of all channels. Kept open here, they would stop
    // other holders from noticing their release.
    close(mine);
    for (auto& [holder, copies] : m_holders)
      for (const Copy& copy : copies) close(copy.fd);
    Serve(m_run, m_rules, theirs, 0);
  }
  close(theirs);
  m_children.push_back(pid);
  m_holders[m_nextHolder] = {Copy{mine}};
  return m_nextHolder++;
}

// A holder already released is ignored. The time of its copies is added to a total before they are
// forgotten, so CopiesCpuSeconds does not drop.
void ForkPool::Release(Holder holder) {
  auto it = m_holders.find(holder);
  if (it == m_holders.end()) return;
  for (const Copy& copy : it->second) {
    close(copy.fd);
    m_releasedCpuSeconds += copy.cpuSeconds;
  }
  m_holders.erase(it);
}

// A holder busy forking gets another copy of itself, which forks beside it.
size_t ForkPool::FreestCopy(Holder holder) {
  auto it = m_holders.find(holder);
  if (it == m_holders.end()) throw std::logic_error("a job sent to a holder that was released");
  std::vector<Copy>& copies = it->second;
  size_t freest = 0;
  for (size_t i = 1; i < copies.size(); ++i)
    if (copies[i].inFlight < copies[freest].inFlight) freest = i;
  // An idle copy is used first, then a new one is made up to the limit, and after that jobs queue
  // at the least busy. With a limit of 2, the third job at once waits behind one of the first two.
  if (copies[freest].inFlight == 0 || copies.size() >= static_cast<size_t>(m_copiesPerHolder)) return freest;
  const auto [mine, theirs] = MakeChannel();
  SendMessage(copies[0].fd, nlohmann::json{{"copy", true}}.dump(), theirs);
  close(theirs);
  copies.push_back(Copy{mine});
  return copies.size() - 1;
}

void ForkPool::Start(const Task& task, size_t index, std::map<int, Running>& running) {
  const size_t copy = FreestCopy(task.from);
  // Looked up after FreestCopy, which may grow the vector and so move its elements.
  Copy& holder = m_holders.at(task.from)[copy];
  const auto [mine, theirs] = MakeChannel();
  try {
    SendMessage(holder.fd, nlohmann::json{{"job", task.job.ToJson()}, {"hold", task.hold}}.dump(), theirs);
  } catch (...) {
    close(mine);
    close(theirs);
    throw;
  }
  // With this end closed here, the child's death shows on the pool's end as a closed channel.
  close(theirs);
  ++holder.inFlight;
  running[mine] = {index, copy};
}

ForkPool::Result ForkPool::Finish(const Task& task, size_t copy, int fd) {
  Result result;
  const std::optional<std::string> report = ReceiveMessage(fd);
  auto holder = m_holders.find(task.from);
  // Looked up again by number, and null when the holder is no longer there; the report is then
  // still used, but no counter is touched.
  Copy* from = holder != m_holders.end() && copy < holder->second.size() ? &holder->second[copy] : nullptr;
  if (from) --from->inFlight;
  if (!report) {
    result.outcome.error = "a child ended without reporting (it crashed)";
  } else {
    const nlohmann::json message = nlohmann::json::parse(*report);
    result.outcome = Outcome::FromJson(message.at("outcome"));
    m_childCpuSeconds += message.at("cpu").get<double>();
    // The holder reports a running total and children finish in any order, so the largest value is
    // kept: 0.2 followed by 0.1 stays 0.2.
    if (from) from->cpuSeconds = std::max(from->cpuSeconds, message.at("holderCpu").get<double>());
  }
  ++m_jobsPlayed;
  // The descriptor passes to the new holder's entry instead of being closed, which keeps the child
  // alive for further jobs.
  if (task.hold && result.outcome.end != End::Failed) {
    m_holders[m_nextHolder] = {Copy{fd}};
    result.holder = m_nextHolder++;
  } else {
    close(fd);
  }
  return result;
}

std::vector<ForkPool::Result> ForkPool::Run(const std::vector<Task>& tasks) { return RunUntil(tasks, nullptr); }

// Results end with the first task, in task order and not in time, whose outcome is enough. If task
// 3 is enough first and task 1 later, tasks 0 and 1 are returned. A null function plays every
// task.
std::vector<ForkPool::Result> ForkPool::RunUntil(const std::vector<Task>& tasks,
                                                 const std::function<bool(const Outcome&)>& enough) {
  std::vector<Result> results(tasks.size());
  std::vector<bool> done(tasks.size(), false);
  std::map<int, Running> running;  // by the child's channel
  size_t next = 0, donePrefix = 0, firstEnough = tasks.size();
  std::vector<pollfd> waits;
  while (donePrefix < std::min(firstEnough + 1, tasks.size())) {
    // Tasks behind the earliest sufficient one are no longer started, while those before it still
    // are, since one of them may take its place.
    for (; next <= firstEnough && next < tasks.size() && running.size() < static_cast<size_t>(m_workers); ++next)
      Start(tasks[next], next, running);
    waits.clear();
    for (auto& [fd, child] : running) waits.push_back({fd, POLLIN, 0});
    if (poll(waits.data(), waits.size(), -1) < 0) continue;  // a signal: look again
    for (const pollfd& w : waits) {
      // A hangup sets revents too, so a child that died without a word also reaches Finish.
      if (!w.revents) continue;
      const Running child = running.at(w.fd);
      running.erase(w.fd);
      const size_t index = child.task;
      results[index] = Finish(tasks[index], child.copy, w.fd);
      done[index] = true;
      if (enough && index < firstEnough && enough(results[index].outcome)) firstEnough = index;
    }
    while (donePrefix < tasks.size() && done[donePrefix]) ++donePrefix;
  }
  // The children still playing find no one to report to, and end.
  for (auto& [fd, child] : running) {
    close(fd);
    --m_holders.at(tasks[child.task].from)[child.copy].inFlight;
  }
  if (firstEnough < tasks.size()) results.resize(firstEnough + 1);
  return results;
}

}  // namespace solver

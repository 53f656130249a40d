/*
 * Searches for a script that finishes the level with every star, going from one rest place of the
 * ball to the next. Run settles the ball, then works in rounds: Pick chooses the most promising
 * untried rests, Hold makes sure each has a live holder, and TryRound plays a grid of shots from
 * them, adding new rests as nodes. Nodes refer to their parents by index, so the winning script is
 * the chain of their lines, which is replayed from the start before it is returned. When no rest
 * is left untried, all are tried again with a finer grid, until the passes or the budget run out.
 */
#include "solver/search.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>

#include "solver/level_run.h"

namespace solver {

namespace {

using Clock = std::chrono::steady_clock;

// The seeded spots of a state's shots: the state's own stream of numbers.
uint64_t Fnv1a(const std::string& text) {
  // Fixed constants give the same hash for the same text in every build, which std::hash does not
  // promise; the shots tried from a state depend on it.
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Advances `state`, so each call gives the next number of the stream and the order of the calls
// matters.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits, as many as a double holds exactly, scaled into 0 up to but not including 1.
double Unit(uint64_t& state) { return static_cast<double>(SplitMix(state) >> 11) * 0x1.0p-53; }

std::string Place(sb::Vec2 at) {
  std::ostringstream out;
  out.precision(1);
  out << std::fixed << "(" << at.x << ", " << at.y << ")";
  return out.str();
}

// A rest place in the search tree. Node 0 is the settled start and alone has no parent; nodes are
// only appended, so an index stays valid and a parent's is always lower than its child's.
struct Node {
  int parent = -1;
  Job job;          // what led here from the parent's rest
  Outcome outcome;  // where it came to rest
  // Empty until Hold needs the state, and again after LetGoOfHolders.
  std::optional<ForkPool::Holder> holder;
  bool tried = false;
};

class Search {
 public:
  // Pool, level and settings are kept by reference and must outlive the search.
  Search(ForkPool& pool, const LevelRun& level, const SearchSettings& settings)
      : m_pool(pool), m_level(level), m_settings(settings), m_began(Clock::now()) {}

  SearchResult Run(ForkPool::Holder start, const std::function<void(const SearchProgress&)>& report) {
    m_start = start;
    SearchResult result;
    // Distance dereferences the exit portal without asking, so a level without one has to stop
    // here.
    if (!m_level.ExitPortal()) {
      result.message = "the level has no exit portal";
      return result;
    }
    if (!Settle(result)) return result;
    // The clock is read before the budget is checked, and only between rounds, so a round under
    // way is played past the time limit.
    for (;;) {
      m_progress.seconds = std::chrono::duration<double>(Clock::now() - m_began).count();
      m_progress.shots = m_pool.JobsPlayed();
      if (report) report(m_progress);
      if (std::optional<std::string> why = OutOfBudget()) return Unsolved(result, *why);
      const std::vector<int> picks = Pick();
      // The budget is checked again before the finer pass begins.
      if (picks.empty() && m_finer < m_settings.finerPasses) {
        TryAllAgainFiner();
        continue;
      }
      if (picks.empty())
        return Unsolved(result, "every rest place the ball reaches was tried (" +
                                    std::to_string(m_progress.statesTried) + ")" + FinerText());
      if (TryRound(picks, result)) return Solved(result);
    }
  }

 private:
  bool Settle(SearchResult& result) {
    ForkPool::Result settled = m_pool.Run({{m_start, Job::Settle(), true}}).at(0);
    if (settled.outcome.end != End::Rest) {
      result.message = std::string("the ball does not come to rest at the level's start (") +
                       EndName(settled.outcome.end) +
                       (settled.outcome.error.empty() ? ")" : ": " + settled.outcome.error + ")");
      return false;
    }
    // The settling play's lines stay with node 0 and so open every script, including any panel
    // presses made while the ball came to rest.
    Add(-1, Job::Settle(), settled.outcome);
    // This holder is kept until Finish, so that Hold always finds a held ancestor.
    m_nodes[0].holder = settled.holder;
    return true;
  }

  std::optional<std::string> OutOfBudget() const {
    if (m_progress.statesTried >= m_settings.maxStates)
      return std::to_string(m_progress.statesTried) + " rest places tried";
    if (m_progress.seconds > m_settings.maxSeconds)
      return "the time allowed (" + std::to_string(static_cast<int>(m_settings.maxSeconds)) + " s) ran out";
    return std::nullopt;
  }

  // Rests in the same cell with the same stars and checkpoint are one state. floor keeps the cells
  // even across zero: with a width of 2, x = -0.5 falls in cell -1 and x = 0.5 in cell 0, where a
  // plain cast would put both in 0.
  std::string Key(const Outcome& o) const {
    std::string key = std::to_string(static_cast<int>(std::floor(o.at.x / m_settings.cellWidth))) + "," +
                      std::to_string(static_cast<int>(std::floor(o.at.y / m_settings.cellHeight)));
    for (const std::string& star : o.stars) key += "|" + star;
    return key + "|" + o.checkpoint;
  }

  // To the nearest star still to take, or to the exit once every star is taken.
  double Distance(int node) const {
    const Outcome& o = m_nodes[node].outcome;
    // Stays negative when no star is left to take, which sends the measure to the exit.
    double nearest = -1;
    for (const auto& [star, at] : m_level.StarPlaces())
      if (!std::binary_search(o.stars.begin(), o.stars.end(), star)) {
        const double d = (o.at - at).Magnitude();
        nearest = nearest < 0 ? d : std::min(nearest, d);
      }
    return nearest >= 0 ? nearest : (o.at - *m_level.ExitPortal()).Magnitude();
  }

  // Most stars first, then nearest the next goal, then the first found.
  bool Better(int a, int b) const {
    // The index settles ties, so the order is total and sorting gives the same picks each time.
    const size_t starsA = m_nodes[a].outcome.stars.size(), starsB = m_nodes[b].outcome.stars.size();
    if (starsA != starsB) return starsA > starsB;
    const double da = Distance(a), db = Distance(b);
    if (da != db) return da < db;
    return a < b;
  }

  void Add(int parent, const Job& job, const Outcome& outcome) {
    // The first rest found in a cell stands for it; later ones are dropped, even if they lie
    // nearer the goal.
    if (!m_seen.insert(Key(outcome)).second) return;
    // Growing the vector may move the nodes, so no reference to one may be held across this call.
    m_nodes.push_back({parent, job, outcome, std::nullopt, false});
    m_progress.statesSeen = static_cast<int>(m_nodes.size());
    m_progress.bestStars = std::max(m_progress.bestStars, static_cast<int>(outcome.stars.size()));
  }

  std::vector<int> Pick() const {
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i)
      if (!m_nodes[i].tried) open.push_back(i);
    std::sort(open.begin(), open.end(), [this](int a, int b) { return Better(a, b); });
    // With 8 states a round and 3 left in the budget, 3 are picked. OutOfBudget has run before, so
    // something is left.
    const int room = std::min(m_settings.statesPerRound, m_settings.maxStates - m_progress.statesTried);
    if (open.size() > static_cast<size_t>(room)) open.resize(room);
    return open;
  }

  // A shot that only a narrow window of angle or length lets through (a star behind a lip) may
  // fall between the grid's points: once every rest place is tried, each is tried again with a
  // grid twice as fine each way, and new spots in its cells.
  std::string FinerText() const {
    if (m_finer == 0) return "";
    return ", the last time with a grid " + std::to_string(1 << m_finer) + " times finer each way";
  }

  void TryAllAgainFiner() {
    ++m_finer;
    // The nodes and the seen keys stay, and statesTried counts on, so a state tried again uses up
    // budget again.
    for (Node& node : m_nodes) node.tried = false;
  }

  std::vector<Shot> ShotsFrom(const Node& node) const {
    // The seed depends on the state and the pass, not on when the state is picked, so its shots do
    // not change with the order of the search.
    uint64_t state = m_settings.seed ^ Fnv1a(Key(node.outcome)) ^ static_cast<uint64_t>(m_finer);
    // Each pass doubles both counts and so plays four times the shots: 10 by 5 becomes 20 by 10,
    // then 40 by 20.
    const int angles = m_settings.angles << m_finer, lengths = m_settings.lengths << m_finer;
    const double angleCell = (m_settings.highestAngle - m_settings.lowestAngle) / angles;
    const double lengthCell = (m_settings.longest - m_settings.shortest) / lengths;
    std::vector<Shot> shots;
    for (int i = 0; i < angles; ++i)
      for (int j = 0; j < lengths; ++j) {
        Shot shot;
        // One random spot within each cell: from 0 to 180 degrees in 18 cells, cell 3 with a draw
        // of 0.5 gives 35.
        shot.angle = m_settings.lowestAngle + (i + Unit(state)) * angleCell;
        shot.length = m_settings.shortest + (j + Unit(state)) * lengthCell;
        // Drawn even when no wait is chosen, so the angles and lengths that follow are the same
        // either way.
        const uint64_t pick = SplitMix(state);
        if (m_level.HasTimedHazards() && !m_settings.waits.empty())
          shot.wait = m_settings.waits[pick % m_settings.waits.size()];
        shots.push_back(shot);
      }
    return shots;
  }

  // A state's holder is made again, when it was let go, by playing its shot once more from
  // the nearest state still held; the play must come out as it did the first time.
  void Hold(const std::vector<int>& picks) {
    // Each pass restores one generation: for every pick it climbs to the nearest node whose parent
    // is held and plays that node's job again. A pick with two lost ancestors takes three passes.
    for (;;) {
      std::vector<int> next;
      for (int pick : picks) {
        int n = pick;
        while (!m_nodes[n].holder && !m_nodes[m_nodes[n].parent].holder) n = m_nodes[n].parent;
        // Picks that share a lost ancestor have it played only once.
        if (!m_nodes[n].holder && std::find(next.begin(), next.end(), n) == next.end()) next.push_back(n);
      }
      if (next.empty()) return;
      std::vector<ForkPool::Task> tasks;
      for (int n : next) tasks.push_back({*m_nodes[m_nodes[n].parent].holder, m_nodes[n].job, true});
      const std::vector<ForkPool::Result> results = m_pool.Run(tasks);
      for (size_t i = 0; i < next.size(); ++i) {
        const Outcome& again = results[i].outcome;
        const Outcome& first = m_nodes[next[i]].outcome;
        // The place must match exactly and the frame too, because the lines of later shots carry
        // frame numbers that would no longer fit.
        if (!SameOutcome(again, first, 0) || again.frame != first.frame)
          throw std::runtime_error("a shot played again from the same rest came out differently at frame " +
                                   std::to_string(first.frame) + ": the level does not play the same way twice");
        m_nodes[next[i]].holder = results[i].holder;
      }
    }
  }

  // Keeps the held states under the limit, letting go of the least promising first.
  void LetGoOfHolders(const std::vector<int>& keep) {
    std::vector<int> held;
    // Starts at 1 to spare the root. The round's picks are spared too, as the parents of the rests
    // just found.
    for (int i = 1; i < static_cast<int>(m_nodes.size()); ++i)
      if (m_nodes[i].holder && std::find(keep.begin(), keep.end(), i) == keep.end()) held.push_back(i);
    std::sort(held.begin(), held.end(), [this](int a, int b) { return Better(b, a); });
    for (size_t i = 0; i < held.size() && m_pool.Holders() > m_settings.maxHolders; ++i) {
      m_pool.Release(*m_nodes[held[i]].holder);
      m_nodes[held[i]].holder.reset();
    }
  }

  bool FinishesWithEveryStar(const Outcome& o) const {
    // A finish with a star missing is no solution, and since it is no rest either, nothing is
    // searched on from it.
    return o.end == End::Finish && static_cast<int>(o.stars.size()) == m_level.StarCount();
  }

  bool TryRound(const std::vector<int>& picks, SearchResult& result) {
    // Must come first: the tasks below dereference each pick's holder.
    Hold(picks);
    for (int pick : picks) m_nodes[pick].tried = true;
    m_progress.statesTried += static_cast<int>(picks.size());
    std::vector<ForkPool::Task> tasks;
    // Runs parallel to `tasks`: the shot at index i was played from node from[i].
    std::vector<int> from;
    for (int pick : picks)
      for (const Shot& shot : ShotsFrom(m_nodes[pick])) {
        // No holder is asked for, since most rests may never be picked; Hold makes one when it is
        // needed.
        tasks.push_back({*m_nodes[pick].holder, Job::OfShot(shot), false});
        from.push_back(pick);
      }
    const std::vector<ForkPool::Result> results =
        m_pool.RunUntil(tasks, [this](const Outcome& o) { return FinishesWithEveryStar(o); });
    ++m_progress.round;
    for (size_t i = 0; i < results.size(); ++i) {
      const Outcome& o = results[i].outcome;
      // A failed play ends the whole search instead of counting as a miss.
      if (o.end == End::Failed)
        throw std::runtime_error("a shot from " + Place(m_nodes[from[i]].outcome.at) + " failed: " + o.error);
      if (FinishesWithEveryStar(o)) {
        result.script = ScriptTo(from[i]);
        result.script.insert(result.script.end(), o.lines.begin(), o.lines.end());
        return true;
      }
      // Deaths, idle balls and interrupted drags lead nowhere and are dropped.
      if (o.end == End::Rest) Add(from[i], tasks[i].job, o);
    }
    LetGoOfHolders(picks);
    return false;
  }

  std::vector<std::string> ScriptTo(int node) const {
    std::vector<int> path;
    // Climbs to the root, whose parent is -1; the path is then read backwards to put the lines in
    // playing order.
    for (int n = node; n >= 0; n = m_nodes[n].parent) path.push_back(n);
    std::vector<std::string> script;
    for (auto it = path.rbegin(); it != path.rend(); ++it)
      script.insert(script.end(), m_nodes[*it].outcome.lines.begin(), m_nodes[*it].outcome.lines.end());
    return script;
  }

  // The solution as the game will play it: from the level's first frame to the finish.
  SearchResult& Solved(SearchResult& result) {
    // The search played each shot from a held state; this plays the joined lines in one run from
    // the start, without an end frame.
    const Outcome replay = m_pool.Run({{m_start, Job::OfScript(result.script, std::nullopt), false}}).at(0).outcome;
    if (replay.end != End::Finish || static_cast<int>(replay.stars.size()) != m_level.StarCount())
      throw std::runtime_error("the solution found does not replay to the finish with every star (it ends in " +
                               std::string(EndName(replay.end)) + " with " + std::to_string(replay.stars.size()) +
                               " stars) " + replay.error);
    result.solved = true;
    Finish(result);
    return result;
  }

  SearchResult& Unsolved(SearchResult& result, const std::string& why) {
    // Node 0 exists here, because Run gets this far only after Settle has succeeded.
    int best = 0;
    for (int i = 1; i < static_cast<int>(m_nodes.size()); ++i)
      if (Better(i, best)) best = i;
    const int stars = m_level.StarCount();
    result.message = (stars ? "no finish with all " + std::to_string(stars) + " stars: " : "no finish: ") + why +
                     "; the best rest took " + std::to_string(m_nodes[best].outcome.stars.size()) + " stars, at " +
                     Place(m_nodes[best].outcome.at) + ", " + std::to_string(static_cast<int>(Distance(best))) +
                     " units from the next star or the exit";
    Finish(result);
    return result;
  }

  void Finish(SearchResult& result) {
    m_progress.seconds = std::chrono::duration<double>(Clock::now() - m_began).count();
    m_progress.shots = m_pool.JobsPlayed();
    result.progress = m_progress;
    // Gives back the holders the search still has, node 0's included; m_start was handed in by the
    // caller and is left alone. The nodes cannot be played from afterwards.
    for (Node& node : m_nodes)
      if (node.holder) m_pool.Release(*node.holder);
  }

  ForkPool& m_pool;
  ForkPool::Holder m_start = 0;
  const LevelRun& m_level;
  const SearchSettings& m_settings;
  Clock::time_point m_began;
  std::vector<Node> m_nodes;
  // Keys of all nodes so far; Add alone fills it, together with m_nodes.
  std::set<std::string> m_seen;
  SearchProgress m_progress;
  int m_finer = 0;  // passes made with a finer grid
};

}  // namespace

SearchResult Solve(ForkPool& pool, ForkPool::Holder start, const LevelRun& level, const SearchSettings& settings,
                   const std::function<void(const SearchProgress&)>& report) {
  return Search(pool, level, settings).Run(start, report);
}

}  // namespace solver

/*
 * Rates a solution by how much each of its drags may be off before the outcome changes. The script
 * is first played in stretches, leaving a holder just before each drag; then every drag is
 * replayed from its holder with many small turns and lengthenings, all in one batch. From those
 * results come the windows, the weighted chances of success and death, and finally one figure for
 * the route. Trials and results are matched purely by position, so the order in which Trials lists
 * them matters to everything after it.
 */
#include "solver/measure.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace solver {

namespace {

struct Drag {
  int64_t frame;
  std::string line;
};

// Each drag keeps its line's own text, because the trials later replay that line with offsets.
// Lines without a drag are skipped here but still play in the stretches between drags.
std::vector<Drag> DragsOf(const std::vector<std::string>& script) {
  std::vector<Drag> drags;
  for (const std::string& text : script) {
    const nlohmann::json line = nlohmann::json::parse(text);
    if (line.contains("drag")) drags.push_back({line.at("frame").get<int64_t>(), text});
  }
  // The stretches between drags need rising frames; a stable sort leaves drags of the same frame
  // in script order.
  std::stable_sort(drags.begin(), drags.end(), [](const Drag& a, const Drag& b) { return a.frame < b.frame; });
  if (drags.empty()) throw std::runtime_error("the solution makes no drag");
  return drags;
}

// A line of exactly `frame` is kept: the stretch before it stopped short of that frame, so its
// drag has yet to be played.
std::vector<std::string> LinesFrom(const std::vector<std::string>& script, int64_t frame) {
  std::vector<std::string> lines;
  for (const std::string& text : script)
    if (nlohmann::json::parse(text).at("frame").get<int64_t>() >= frame) lines.push_back(text);
  return lines;
}

// The turns and lengthenings tried on every shot, the shot itself first.
struct Trial {
  enum class Kind { Shot, AngleWindow, LengthWindow, Grid } kind;
  double angle = 0, length = 0;
};

std::vector<Trial> Trials(const MeasureSettings& s) {
  // The unchanged shot must stay at index 0, since MeasureScript takes the first result of each
  // drag as the nominal one.
  std::vector<Trial> trials{{Trial::Kind::Shot}};
  // Steps go outward from the shot, which WindowSide relies on. The 1e-9 keeps the last step when
  // rounding puts k * angleStep just above the reach.
  for (int k = 1; k * s.angleStep <= s.angleReach + 1e-9; ++k)
    for (int sign : {1, -1}) trials.push_back({Trial::Kind::AngleWindow, sign * k * s.angleStep, 0});
  for (int k = 1; k * s.lengthStep <= s.lengthReach + 1e-9; ++k)
    for (int sign : {1, -1}) trials.push_back({Trial::Kind::LengthWindow, 0, sign * k * s.lengthStep});
  // Grid points lie half a sigma apart. The centre is left out because the shot itself stands for
  // it, so a gridHalf of 2 gives 24 trials here and 25 points in Weigh.
  for (int i = -s.gridHalf; i <= s.gridHalf; ++i)
    for (int j = -s.gridHalf; j <= s.gridHalf; ++j)
      if (i != 0 || j != 0) trials.push_back({Trial::Kind::Grid, i * s.sigmaAngle / 2, j * s.sigmaLength / 2});
  return trials;
}

// How far from the shot, one way, the outcome first changes: the last step that kept it.
double WindowSide(const std::vector<Trial>& trials, const std::vector<ForkPool::Result>& results, size_t first,
                  const Outcome& nominal, Trial::Kind kind, int sign, const MeasureSettings& s) {
  // Stays 0 when the very first step changes the outcome, and ends at the widest step tried when
  // none does.
  double side = 0;
  for (size_t t = 0; t < trials.size(); ++t) {
    if (trials[t].kind != kind) continue;
    const double offset = kind == Trial::Kind::AngleWindow ? trials[t].angle : trials[t].length;
    if (offset * sign <= 0) continue;
    // Stopping at the first change means a matching outcome farther out does not widen the window:
    // with steps of 0.5, kept at 0.5 and 1, changed at 1.5 and kept at 2, the side is 1.
    if (!SameOutcome(results[first + t].outcome, nominal, s.placeTolerance)) return side;
    side = std::abs(offset);
  }
  return side;
}

// Treats the player's error as a normal spread around the shot, in units of sigma. pOk and pDead
// are weighted shares, while deathShare counts every point alike.
void Weigh(ShotMeasure& m, const std::vector<Trial>& trials, const std::vector<ForkPool::Result>& results, size_t first,
           const MeasureSettings& s) {
  double total = 0, ok = 0, dead = 0;
  int points = 0, deaths = 0;
  for (size_t t = 0; t < trials.size(); ++t) {
    if (trials[t].kind != Trial::Kind::Grid && trials[t].kind != Trial::Kind::Shot) continue;
    const Outcome& o = results[first + t].outcome;
    const double a = trials[t].angle / s.sigmaAngle, l = trials[t].length / s.sigmaLength;
    // The shot itself weighs 1, so the total is never zero; a point one sigma off in angle alone
    // weighs about 0.61.
    const double weight = std::exp(-0.5 * (a * a + l * l));
    total += weight;
    ++points;
    if (SameOutcome(o, m.nominal, s.placeTolerance)) ok += weight;
    if (o.end == End::Death) {
      dead += weight;
      ++deaths;
    }
  }
  m.pOk = ok / total;
  m.pDead = dead / total;
  m.deathShare = static_cast<double>(deaths) / points;
}

std::string At(int64_t frame) { return "the drag of frame " + std::to_string(frame); }

}  // namespace

double DifficultyFigure(const std::vector<ShotMeasure>& shots) {
  double attempts = 1, stretch = 1;
  for (size_t i = 0; i < shots.size(); ++i) {
    // Only successes and deaths count, so this is the expected number of tries until a success
    // comes: pOk 0.5 and pDead 0.25 give 1.5.
    stretch *= (shots[i].pOk + shots[i].pDead) / shots[i].pOk;
    // A checkpoint closes a stretch, so later deaths no longer multiply the shots before it. Two
    // shots of 1.5 each cost 2.25 in one stretch, but 1 + 0.5 + 0.5 = 2 with a checkpoint taken by
    // the first.
    if (shots[i].takesCheckpoint || i + 1 == shots.size()) {
      attempts += stretch - 1;
      stretch = 1;
    }
  }
  return attempts;
}

RouteMeasure MeasureScript(ForkPool& pool, ForkPool::Holder start, const std::vector<std::string>& script, int stars,
                           const MeasureSettings& settings) {
  const std::vector<Drag> drags = DragsOf(script);
  std::vector<ForkPool::Holder> before;
  std::vector<std::string> checkpointBefore;
  ForkPool::Holder holder = start;
  int64_t from = 0;
  for (const Drag& drag : drags) {
    const ForkPool::Result reached =
        pool.Run({{holder, Job::OfScript(LinesFrom(script, from), drag.frame), true}}).at(0);
    // Checked before the holder is read, since a play that failed leaves none.
    if (reached.outcome.end != End::Reached)
      throw std::runtime_error("the solution does not reach " + At(drag.frame) + ": its play ends in " +
                               EndName(reached.outcome.end) + " at frame " + std::to_string(reached.outcome.frame) +
                               (reached.outcome.error.empty() ? "" : " (" + reached.outcome.error + ")"));
    holder = *reached.holder;
    before.push_back(holder);
    checkpointBefore.push_back(reached.outcome.checkpoint);
    from = drag.frame;
  }
  // Every drag gets the same trials in the same order, so trial t of drag i is result i *
  // trials.size() + t.
  const std::vector<Trial> trials = Trials(settings);
  std::vector<ForkPool::Task> tasks;
  for (size_t i = 0; i < drags.size(); ++i)
    for (const Trial& trial : trials)
      tasks.push_back({before[i], Job::OfDrag(drags[i].line, trial.angle, trial.length)});
  const std::vector<ForkPool::Result> results = pool.Run(tasks);
  for (ForkPool::Holder h : before) pool.Release(h);

  RouteMeasure route;
  for (size_t i = 0; i < drags.size(); ++i) {
    const size_t first = i * trials.size();
    // A failed play says nothing about the shot, so it stops the measuring before it can be
    // weighed as a miss.
    for (size_t t = first; t < first + trials.size(); ++t)
      if (results[t].outcome.end == End::Failed)
        throw std::runtime_error(At(drags[i].frame) + " failed when turned a little: " + results[t].outcome.error);
    ShotMeasure m;
    m.frame = drags[i].frame;
    m.nominal = results[first].outcome;
    const bool last = i + 1 == drags.size();
    // Played alone, the last drag must finish with every star, and each earlier one must come to
    // rest; otherwise there is no sound outcome to compare the trials with.
    if (last ? m.nominal.end != End::Finish || static_cast<int>(m.nominal.stars.size()) != stars
             : m.nominal.end != End::Rest)
      throw std::runtime_error(At(drags[i].frame) + ", played from its moment, ends in " + EndName(m.nominal.end) +
                               " with " + std::to_string(m.nominal.stars.size()) + " stars" +
                               (last ? ", not the finish with every star" : ", not at a rest"));
    m.angleBelow = WindowSide(trials, results, first, m.nominal, Trial::Kind::AngleWindow, -1, settings);
    m.angleAbove = WindowSide(trials, results, first, m.nominal, Trial::Kind::AngleWindow, 1, settings);
    m.lengthBelow = WindowSide(trials, results, first, m.nominal, Trial::Kind::LengthWindow, -1, settings);
    m.lengthAbove = WindowSide(trials, results, first, m.nominal, Trial::Kind::LengthWindow, 1, settings);
    Weigh(m, trials, results, first, settings);
    // Compared with the checkpoint held just before this drag, so one taken earlier is not
    // credited to it again.
    m.takesCheckpoint = m.nominal.checkpoint != checkpointBefore[i];
    route.shots.push_back(m);
  }
  route.figure = DifficultyFigure(route.shots);
  return route;
}

nlohmann::json RouteMeasure::ToJson() const {
  // The windows are written as signed offsets from the shot: 1.5 below and 2 above become [-1.5,
  // 2].
  nlohmann::json json = {{"figure", figure}, {"shots", nlohmann::json::array()}};
  for (const ShotMeasure& m : shots)
    json["shots"].push_back({{"frame", m.frame},
                             {"angle", m.nominal.angle},
                             {"length", m.nominal.length},
                             {"end", EndName(m.nominal.end)},
                             {"at", {m.nominal.at.x, m.nominal.at.y}},
                             {"stars", m.nominal.stars.size()},
                             {"angleWindow", {-m.angleBelow, m.angleAbove}},
                             {"lengthWindow", {-m.lengthBelow, m.lengthAbove}},
                             {"deathShare", m.deathShare},
                             {"pOk", m.pOk},
                             {"pDead", m.pDead},
                             {"takesCheckpoint", m.takesCheckpoint}});
  return json;
}

}  // namespace solver

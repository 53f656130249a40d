/*
 * Merges polygons by cancelling the edges they share and tracing the rest. MergeOutlines snaps
 * points to an integer grid, runs each polygon counter-clockwise and adds its edges to one shared
 * count, where opposite edges remove each other. What remains becomes a list of exits by corner,
 * which TraceLoop uses up until it is empty. Edges cancel only when both ends match, so a partly
 * covered side stays.
 */
#include "platform/tilemap/outline.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <map>

namespace sb::tiled {

namespace {
constexpr double kGrid = 256;  // points snap to 1/256 so that shared corners match exactly

struct Key {
  int64_t x = 0, y = 0;
  auto operator<=>(const Key&) const = default;
};
using Edge = std::pair<Key, Key>;

Key ToKey(Point p) { return {std::llround(p.x * kGrid), std::llround(p.y * kGrid)}; }
Point ToPoint(Key k) { return {static_cast<double>(k.x) / kGrid, static_cast<double>(k.y) / kGrid}; }

// Positive when the path a, b, c turns left with y up: (0,0), (1,0), (1,1) gives 1. Dot is
// positive when the path goes on forwards and negative when it doubles back.
int64_t Cross(Key a, Key b, Key c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }
int64_t Dot(Key a, Key b, Key c) { return (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y); }

std::vector<Key> CounterClockwiseKeys(const std::vector<Point>& polygon) {
  std::vector<Key> keys;
  for (Point p : polygon) {
    Key k = ToKey(p);
    if (keys.empty() || keys.back() != k) keys.push_back(k);
  }
  while (keys.size() > 1 && keys.front() == keys.back()) keys.pop_back();
  std::vector<Point> snapped;
  for (Key k : keys) snapped.push_back(ToPoint(k));
  // Equal winding is what makes cancelling work: two neighbours then run along their shared side
  // in opposite directions.
  if (SignedArea2(snapped) < 0) std::reverse(keys.begin(), keys.end());
  return keys;
}

void AddCancelling(std::map<Edge, int>& edges, Key a, Key b) {
  auto reverse = edges.find({b, a});
  if (reverse == edges.end()) {
    ++edges[{a, b}];
    return;
  }
  if (--reverse->second == 0) edges.erase(reverse);
}

// Leaving `at` (reached from `from`), the edge that turns furthest left keeps a loop on the
// solid it started around where two outlines touch at a corner.
std::multimap<Key, Key>::iterator LeftmostExit(std::multimap<Key, Key>& exits, Key from, Key at) {
  auto [first, last] = exits.equal_range(at);
  auto best = last;
  // Below the range of atan2, -pi to pi, so the first exit is accepted whatever its turn.
  double bestTurn = -10;
  for (auto it = first; it != last; ++it) {
    double turn = std::atan2(static_cast<double>(Cross(from, at, it->second)), static_cast<double>(Dot(from, at, it->second)));
    if (turn > bestTurn) {
      bestTurn = turn;
      best = it;
    }
  }
  return best == last ? exits.end() : best;
}

std::vector<Key> TraceLoop(std::multimap<Key, Key>& exits) {
  auto start = exits.begin();
  const Key origin = start->first;
  Key from = origin, at = start->second;
  exits.erase(start);
  std::vector<Key> loop{origin};
  while (at != origin) {
    loop.push_back(at);
    auto next = LeftmostExit(exits, from, at);
    // Closed polygons give a corner as many edges in as out, and cancelling keeps that balance, so
    // a dead end is not expected. The empty loop is skipped by MergeOutlines.
    if (next == exits.end()) return {};
    from = at;
    at = next->second;
    exits.erase(next);
  }
  return loop;
}

// Erasing moves the next point into slot i, which the loop then steps past, hence the repeated
// passes.
std::vector<Key> WithoutStraightPoints(std::vector<Key> loop) {
  bool changed = true;
  while (changed && loop.size() > 3) {
    changed = false;
    for (size_t i = 0; i < loop.size() && loop.size() > 3; ++i) {
      Key prev = loop[(i + loop.size() - 1) % loop.size()], next = loop[(i + 1) % loop.size()];
      // The Dot test keeps the tip of a spike, where the path turns straight back.
      if (Cross(prev, loop[i], next) == 0 && Dot(prev, loop[i], next) > 0) {
        loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  return loop;
}
}  // namespace

double SignedArea2(const std::vector<Point>& polygon) {
  double area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

std::vector<std::vector<Point>> MergeOutlines(const std::vector<std::vector<Point>>& polygons) {
  std::map<Edge, int> edges;
  for (const auto& polygon : polygons) {
    std::vector<Key> keys = CounterClockwiseKeys(polygon);
    if (keys.size() < 3) continue;
    for (size_t i = 0; i < keys.size(); ++i) AddCancelling(edges, keys[i], keys[(i + 1) % keys.size()]);
  }
  std::multimap<Key, Key> exits;
  // An edge counted twice gets two exits, so that both loops through it can be closed.
  for (const auto& [edge, count] : edges)
    for (int i = 0; i < count; ++i) exits.emplace(edge.first, edge.second);
  std::vector<std::vector<Point>> loops;
  while (!exits.empty()) {
    std::vector<Key> loop = WithoutStraightPoints(TraceLoop(exits));
    if (loop.size() < 3) continue;
    std::vector<Point> points;
    for (Key k : loop) points.push_back(ToPoint(k));
    loops.push_back(std::move(points));
  }
  return loops;
}

}  // namespace sb::tiled

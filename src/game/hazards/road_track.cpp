#include "game/hazards/road_track.h"

#include <functional>

#include "game/hazards/way_point.h"
#include "platform/render/draw_context.h"

namespace game {

namespace {

sb::Vec2 At(const WayPoint& point) { return point.gameObject().Position(); }

// A bridge both ways is drawn once, by one of its two ends.
bool DrawsBridge(const WayPoint& point) {
  const WayPoint* other = point.m_bridge;
  return other && (other->m_bridge != &point || std::less<const WayPoint*>()(&point, other));
}

}  // namespace

// The links are the road's own (made in its Awake), so the track is what the saw follows.
void RoadTrack::Start() {
  std::vector<WayPoint*> points;
  for (size_t i = 0; i < gameObject().ChildCount(); ++i)
    if (auto* point = gameObject().GetChild(i)->GetComponent<WayPoint>()) points.push_back(point);
  for (const WayPoint* point : points)
    if (point->m_next) AddStretch(At(*point), At(*point->m_next));
  for (const WayPoint* point : points)
    if (DrawsBridge(*point)) AddStretch(At(*point), At(*point->m_bridge));
}

// The dots are centred on the stretch, so that both its ends look alike.
void RoadTrack::AddStretch(sb::Vec2 from, sb::Vec2 to) {
  m_stretches.push_back({from, to});
  const float length = sb::Vec2::Distance(from, to);
  const float step = m_dot_length + m_gap;
  if (length <= 0 || step <= 0) return;
  const sb::Vec2 along = (to - from) / length;
  const sb::Vec2 half{-along.y * m_width / 2, along.x * m_width / 2};
  const int count = static_cast<int>((length + m_gap) / step);
  const float start = (length - (count * step - m_gap)) / 2;
  for (int i = 0; i < count; ++i) {
    const sb::Vec2 a = from + along * (start + i * step);
    const sb::Vec2 b = a + along * m_dot_length;
    m_dots.push_back({a - half, b - half, b + half, a + half});
  }
}

void RoadTrack::Render(sb::DrawContext& context) {
  for (const auto& dot : m_dots) context.DrawWorldQuad(nullptr, dot, {}, {m_color, m_color, m_color, m_color});
}

}  // namespace game

/*
 * Gathers the roads, waypoints, teleports and lasers under the world's roots in each LateUpdate
 * while the debug view is on, then draws them kind by kind. The draw methods fetch the view again
 * and use it without a null check, so they may only be called after LateUpdate has found one.
 * Positions and links are read afresh each time, so the drawing follows objects as they move.
 */
#include "game/hazards/mechanisms_debug_view.h"

#include "game/hazards/laser_gun.h"
#include "game/hazards/portal_ball.h"
#include "game/hazards/way_point.h"
#include "game/hazards/way_points_manager.h"
#include "platform/engine/engine.h"
#include "platform/debug/debug_view.h"

namespace game {

namespace {

constexpr float kWayPointRadius = 0.3f;
constexpr float kTeleportRing = 1;
constexpr sb::Color kYellow{1, 0.9f, 0.1f, 1};
constexpr sb::Color kBlue{0.25f, 0.5f, 1, 1};
constexpr sb::Color kGreen{0.2f, 0.9f, 0.3f, 1};
constexpr sb::Color kRed{1, 0.2f, 0.2f, 1};
constexpr sb::Color kWhite{1, 1, 1, 1};
constexpr sb::Color kTeleportLink{0.3f, 1, 1, 1};
constexpr sb::Color kLaserRay{1, 0.55f, 0.1f, 1};

sb::Color KindColor(WayPoint::StateWayPoint kind) {
  switch (kind) {
    case WayPoint::StateWayPoint::MOVE_NEXT:
      return kBlue;
    case WayPoint::StateWayPoint::MOVE_BACK:
      return kWhite;
    case WayPoint::StateWayPoint::WAIT_AND_MOVE_NEXT:
      return kYellow;
    case WayPoint::StateWayPoint::RANDOM_MOVE_NEXT:
      return kGreen;
    case WayPoint::StateWayPoint::END_ROAD:
      return kRed;
  }
  // A value that matches no case ends up white, the same colour as MOVE_BACK.
  return kWhite;
}

sb::Vec2 At(const sb::Component& c) { return c.gameObject().Position(); }

}  // namespace

void MechanismsDebugView::LateUpdate() {
  sb::DebugView* view = sb::DebugViewOf(engine());
  if (!view || !view->Enabled()) return;
  // Emptied first because the loop below fills them root by root, and a pointer left from the last
  // frame could belong to an object destroyed since.
  m_roads.clear();
  m_points.clear();
  m_teleports.clear();
  m_lasers.clear();
  for (auto& root : engine().world().Roots()) {
    root->GetComponentsInChildren(m_roads);
    root->GetComponentsInChildren(m_points);
    root->GetComponentsInChildren(m_teleports);
    root->GetComponentsInChildren(m_lasers);
  }
  for (WayPointsManager* road : m_roads) DrawRoad(*road);
  for (WayPoint* point : m_points) DrawWayPoint(*point);
  for (PortalBall* teleport : m_teleports) DrawTeleport(*teleport);
  for (LaserGun* laser : m_lasers) DrawLaser(*laser);
}

// As the road links its children: from three on, each to the next, and a loop's last to its first.
void MechanismsDebugView::DrawRoad(const WayPointsManager& road) {
  sb::DebugView& view = *sb::DebugViewOf(engine());
  const sb::GameObject& object = road.gameObject();
  const size_t n = object.ChildCount();
  if (n < 3) return;
  // Four children give the links 0-1, 1-2 and 2-3; a looped road adds 0-3 below.
  for (size_t i = 1; i < n; ++i) view.Line(object.GetChild(i - 1)->Position(), object.GetChild(i)->Position(), kYellow);
  if (road.m_state == WayPointsManager::State::LOOPED)
    view.Line(object.GetChild(0)->Position(), object.GetChild(n - 1)->Position(), kBlue);
}

void MechanismsDebugView::DrawWayPoint(const WayPoint& point) {
  sb::DebugView& view = *sb::DebugViewOf(engine());
  // Two waypoints bridged to each other both draw this line, one over the other.
  if (point.m_bridge) view.Line(At(point), At(*point.m_bridge), point.m_bridge->m_bridge ? kGreen : kRed);
  view.Disc(At(point), kWayPointRadius, KindColor(point.m_state_way_point));
}

void MechanismsDebugView::DrawTeleport(const PortalBall& teleport) {
  sb::DebugView& view = *sb::DebugViewOf(engine());
  view.Ring(At(teleport), kTeleportRing, kTeleportLink);
  // The partner is null while the portal is unpaired, so only its ring and exit line can show.
  if (teleport.Portal()) view.Line(At(teleport), At(*teleport.Portal()), kTeleportLink);
  if (teleport.Point()) view.Line(At(teleport), teleport.Point()->Position(), kWhite);
}

void MechanismsDebugView::DrawLaser(LaserGun& laser) {
  if (!laser.IsActiveAndEnabled()) return;
  sb::DebugView& view = *sb::DebugViewOf(engine());
  const LaserGun::BeamHit hit = laser.CastBeam();
  const sb::Vec2 from = laser.BeamOrigin();
  // The hit point is used only with a target; otherwise the ray runs to the beam's full end.
  view.Line(from, hit.target ? hit.point : laser.BeamFullEnd(), kLaserRay);
}

}  // namespace game

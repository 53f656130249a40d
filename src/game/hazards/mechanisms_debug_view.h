#pragma once
// Adds the level's mechanisms to the level makers' debug view while it is on: roads (yellow,
// a loop's closing link blue), bridges (green both ways, red one way), waypoints coloured by
// kind, teleport links, and every laser's ray as it is cast now.
#include <vector>

#include "platform/scene/component.h"

namespace game {

class LaserGun;
class PortalBall;
class WayPoint;
class WayPointsManager;

class MechanismsDebugView : public sb::Component {
 protected:
  void LateUpdate() override;

 private:
  void DrawRoad(const WayPointsManager& road);
  void DrawWayPoint(const WayPoint& point);
  void DrawTeleport(const PortalBall& teleport);
  void DrawLaser(LaserGun& laser);

  std::vector<WayPointsManager*> m_roads;  // kept between frames so that drawing allocates nothing
  std::vector<WayPoint*> m_points;
  std::vector<PortalBall*> m_teleports;
  std::vector<LaserGun*> m_lasers;
};

}  // namespace game

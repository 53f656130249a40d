#include "game/level/auto_follow_cam_script.h"

#include <cmath>

#include "game/core/game_events.h"
#include "game/core/authoring_check.h"
#include "game/core/number_text.h"
#include "game/level/tiled_map_states.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "game/player/arrow_control.h"

namespace game {

namespace {

// The view's half height for a screen of this shape, tuned for the levels' width.
float FollowViewSize(const sb::Camera& camera) {
  return static_cast<float>(camera.PixelHeight()) / static_cast<float>(camera.PixelWidth()) * 42.66667f / 1.779166f;
}

}  // namespace

// Without a camera the view cannot be measured, and a pixel grid of 0 would place the rig at NaN.
void AutoFollowCamScript::Awake() {
  if (!gameObject().GetComponentInChildren<sb::Camera>(true)) FailAuthoring(*this, "needs a Camera among the rig's children");
  RequireAboveZero(*this, "pixelToUnits", pixelToUnits);
  m_camera_bounds = gameObject().GetComponentInChildren<sb::BoxCollider2D>(true);
}

// Left registered while disabled: the spawner may hand over the ball before the rig is enabled
// again, and the camera must still learn of it.
void AutoFollowCamScript::OnEnable() {
  if (m_listening) return;
  engine().events().AddListener(events::kSetTrsfToCam, this, &AutoFollowCamScript::SetTarget);
  m_listening = true;
}

void AutoFollowCamScript::OnDestroy() {
  if (m_listening) engine().events().RemoveListener(events::kSetTrsfToCam, this, &AutoFollowCamScript::SetTarget);
}

void AutoFollowCamScript::Start() {
  if (sb::Camera* main = sb::Camera::Main(engine())) main->orthographicSize = FollowViewSize(*main);
  Init();
}

void AutoFollowCamScript::Init() {
  m_cam = gameObject().GetComponentInChildren<sb::Camera>(true);
  ReadMapEdges();
  MeasureView();
  m_position_cam_y_map = m_map_y + m_half_height;
  m_position_cam_height_map = m_map_heigth - m_half_height;
  SizeBoundsArea();
}

void AutoFollowCamScript::ReadMapEdges() {
  // A map object without an imported map would pin the view to a map of no height at y = 0.
  auto* map = m_tiled_map_transform ? m_tiled_map_transform->GetComponent<TiledMapStates>() : nullptr;
  if (!map || !map->HasMap()) return;
  m_map_x = map->PositionMap().x;
  m_map_y = map->PositionMap().y;
  m_map_width = m_map_x + map->WidthMap();
  m_map_heigth = m_map_y - map->HeightMap();
}

// From the bottom-right and top-left corners, so the half height comes out negative.
void AutoFollowCamScript::MeasureView() {
  const sb::Vec3 a = m_cam->ScreenToWorldPoint({static_cast<float>(m_cam->PixelWidth()), 0, 0});
  const sb::Vec3 b = m_cam->ScreenToWorldPoint({0, static_cast<float>(m_cam->PixelHeight()), 0});
  m_half_width = (a.x - b.x) / 2;
  m_half_height = (a.y - b.y) / 2;
}

void AutoFollowCamScript::SizeBoundsArea() {
  if (!m_camera_bounds) return;
  engine().log().Line("m_half_width = " + NumberText(m_half_width) + " m_half_height " + NumberText(m_half_height));
  m_camera_bounds->size = {m_half_width * 2 + 5, 5 - m_half_height * 2};
  // A collider reads its shape when it enters the simulation; re-enter to take the new size.
  if (m_camera_bounds->enabled()) {
    m_camera_bounds->SetEnabled(false);
    m_camera_bounds->SetEnabled(true);
  }
}

void AutoFollowCamScript::SetTarget(sb::GameObject* target) {
  engine().log().Line("dedf");
  m_target = target;
  m_target_id = target ? target->Id() : 0;
  m_arrow_control = target ? target->GetComponent<ArrowControl>() : nullptr;
}

sb::GameObject* AutoFollowCamScript::Target() const {
  return m_target && engine().world().IsAlive(m_target, m_target_id) ? m_target : nullptr;
}

// The first frame already shows the ball: the camera starts where following would settle, and
// steps from there on (after a restart it catches up from wherever it was).
void AutoFollowCamScript::Update() {
  if (!Target()) return;
  if (m_placed) {
    FollowTarget(engine().time().DeltaTime());
  } else {
    MoveTowardsGoal(1);
    m_placed = true;
  }
}

// Exact halves go to the even pixel, so a camera resting between two pixels does not flicker.
float AutoFollowCamScript::RoundToNearestPixel(float coordinate) const {
  return std::nearbyint(coordinate * pixelToUnits) * (1 / pixelToUnits);
}

void AutoFollowCamScript::FollowTarget(float deltaTime) {
  if (deltaTime > 0) MoveTowardsGoal(sb::Clamp01(m_move_speed * deltaTime));
}

// `share` of the way to the goal; 1 lands on it.
void AutoFollowCamScript::MoveTowardsGoal(float share) {
  const sb::Vec3 rig = gameObject().Position();
  const sb::Vec3 target = m_target->Position();
  const float lookAhead = m_arrow_control ? m_arrow_control->Direction.y * 0.5f : 0;
  const sb::Vec3 goal{rig.x, target.y + lookAhead, target.z};
  const sb::Vec3 p = sb::Vec3::Lerp(rig, goal, share);
  gameObject().SetPosition({RoundToNearestPixel(p.x), KeepViewInMap(RoundToNearestPixel(p.y)), p.z});
}

// A map shorter than the view ends with the view's bottom on the map's bottom.
float AutoFollowCamScript::KeepViewInMap(float y) const {
  if (y - m_half_height > m_map_y) y = m_position_cam_y_map;
  if (y + m_half_height < m_map_heigth) y = m_position_cam_height_map;
  return y;
}

}  // namespace game

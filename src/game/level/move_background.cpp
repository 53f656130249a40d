#include "game/level/move_background.h"

#include <cmath>

#include "game/level/auto_follow_cam_script.h"
#include "game/core/number_text.h"
#include "game/level/tiled_map_states.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

std::string SizeLine(const char* what, const MoveBackground::Size& s) {
  return std::string(what) + NumberText(s.x) + " " + NumberText(s.y) + " " + NumberText(s.width) + " " +
         NumberText(s.height);
}

}  // namespace

void MoveBackground::Start() {
  m_sprite_renderer = GetComponent<sb::SpriteRenderer>();
  sb::Camera* camera = sb::Camera::Main(engine());
  m_camera_control = camera ? camera->gameObject().Root() : nullptr;
  if (m_camera_control && gameObject().Root() != m_camera_control) {
    const sb::Vec3 local = gameObject().LocalPosition();
    gameObject().SetParent(m_camera_control, false);
    gameObject().SetLocalPosition({0, 0, local.z});
  }
  auto* rig = m_camera_control ? m_camera_control->GetComponent<AutoFollowCamScript>() : nullptr;
  sb::GameObject* map = rig ? rig->m_tiled_map_transform : nullptr;
  m_tiled_map_states = map ? map->GetComponent<TiledMapStates>() : nullptr;
}

// Measured at the first physics step, once every Start has run: the follow camera sizes the
// view in its own Start, and the view's height read before that would be the template's.
void MoveBackground::Measure() {
  m_measured = true;
  sb::Camera* camera = sb::Camera::Main(engine());
  if (!m_tiled_map_states || !m_tiled_map_states->HasMap() || !camera || !m_sprite_renderer) {
    m_is_map_more_than_background = false;  // nothing to slide against: the picture stands still
    return;
  }
  const float mapHeight = std::fabs(m_tiled_map_states->HeightMap());
  m_size_map = Size::Of(m_tiled_map_states->WidthMap(), mapHeight);
  const float h = camera->orthographicSize * 2;
  const float w = h * static_cast<float>(camera->PixelWidth()) / static_cast<float>(camera->PixelHeight());
  m_size_camera = Size::Of(w, h);
  const sb::Vec2 picture = m_sprite_renderer->WorldBounds().Size();
  m_size_background = Size::Of(picture.x, picture.y);
  m_background_camera_diff = picture.y - h;
  m_background_camera_diff_average = (picture.y - h) / 2;
  m_map_camera_diff = mapHeight - h;
  if (picture.y >= mapHeight || picture.y < h) m_is_map_more_than_background = false;
}

// The map's top edge lies at world height 0, so the view's top edge's |y| is its distance
// from the map's top.
void MoveBackground::FixedUpdate() {
  if (!m_measured) Measure();
  if (!m_is_map_more_than_background) return;
  const float viewTop = m_camera_control->Position().y + m_size_camera.y;
  const float y = std::fabs(viewTop) * m_background_camera_diff / m_map_camera_diff - m_background_camera_diff_average;
  gameObject().SetLocalPosition({0, y, gameObject().LocalPosition().z});
}

void MoveBackground::print_size() {
  sb::Log& log = engine().log();
  log.Line(SizeLine("Size map ", m_size_map));
  log.Line(SizeLine("Size camera ", m_size_camera));
  log.Line(SizeLine("Size background ", m_size_background));
  log.Line("b-c" + NumberText(m_size_background.height - m_size_camera.height));
}

}  // namespace game

/*
 * Registers the camera with the engine's RenderSystem while it is enabled and answers size and
 * coordinate questions through a ViewTransform built anew on each call, so a change of position,
 * size or target shows at once.
 */
#include "platform/render/camera.h"

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace sb {

Camera* Camera::Main(Engine& engine) { return engine.Get<RenderSystem>().MainCamera(); }

void Camera::OnEnable() { engine().Get<RenderSystem>().AddCamera(this); }
void Camera::OnDisable() { engine().Get<RenderSystem>().RemoveCamera(this); }

int Camera::PixelWidth() const { return engine().Get<RenderSystem>().Width(); }
int Camera::PixelHeight() const { return engine().Get<RenderSystem>().Height(); }
// The casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division would give 1.
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

ViewTransform Camera::View() const {
  return {gameObject().Position(), orthographicSize, PixelWidth(), PixelHeight()};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 world = View().ScreenToWorld(screen);
  return {world.x, world.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 screen = View().WorldToScreen(world);
  return {screen.x, screen.y, world.z};
}

Bounds Camera::ViewBounds() const { return View().WorldView(); }

}  // namespace sb

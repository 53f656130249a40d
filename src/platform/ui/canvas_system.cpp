/*
 * Keeps the registered canvases and flattens their object trees into one back-to-front list of
 * graphics. Painting walks that list forwards and hit testing walks it backwards, so what is drawn
 * last is hit first. Both rebuild the list on each request.
 */
#include "platform/ui/canvas_system.h"

#include <algorithm>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_painter.h"

namespace sb {

CanvasSystem::CanvasSystem(Engine& engine) : m_engine(engine), m_input(engine.Get<Input>()) {
  m_graphics.reserve(256);
  m_input.AddFrameListener([this] { m_router.Route(m_input.Touches()); });
  if (RenderSystem* render = engine.TryGet<RenderSystem>()) {
    // The painter's text textures belong to the render system's overlay, so they go
    // before the renderer that made them.
    auto painter = std::make_shared<UiPainter>(render->Quads(), render->Sdl(), engine.resources().AssetsRoot(),
                                               engine.log());
    render->AddOverlay([this, painter] { Paint(*painter); });
  }
}

CanvasScaler CanvasSystem::Scaler() const { return {m_input.ScreenWidth(), m_input.ScreenHeight()}; }

void CanvasSystem::AddCanvas(Canvas* canvas) {
  // Numbers are never reused, so a canvas that is added again gets a higher one than before.
  canvas->m_enableSequence = m_nextSequence++;
  m_canvases.push_back(canvas);
}

void CanvasSystem::RemoveCanvas(Canvas* canvas) { std::erase(m_canvases, canvas); }

const std::vector<Graphic*>& CanvasSystem::DrawOrder() {
  // A canvas sorts earlier when the other draws above it, which leaves the topmost one last.
  std::sort(m_canvases.begin(), m_canvases.end(), [](const Canvas* a, const Canvas* b) { return b->DrawsAbove(*a); });
  // The buffer is shared, so the next call overwrites the list a caller got from this one.
  m_graphics.clear();
  for (const Canvas* canvas : m_canvases) CollectGraphics(canvas->gameObject(), true);
  return m_graphics;
}

void CanvasSystem::CollectGraphics(const GameObject& object, bool isCanvasRoot) {
  // A Canvas further down ends the walk: as a root of its own, its graphics would be listed twice.
  // The flag lets the walk start on the root's own object.
  if (!object.activeSelf() || (!isCanvasRoot && object.GetComponent<Canvas>())) return;
  for (auto& component : object.Components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsActiveAndEnabled())
      m_graphics.push_back(graphic);
  // Children follow their parent's graphics, so they draw over it, and later siblings over earlier
  // ones.
  for (auto& child : object.Children()) CollectGraphics(*child, false);
}

Graphic* CanvasSystem::Raycast(Vec2 screen) {
  const CanvasScaler scaler = Scaler();
  const Vec2 point = scaler.ScreenToCanvas(screen);
  const std::vector<Graphic*>& order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if ((*it)->raycastTarget && (*it)->CanvasRect(scaler).Contains(point)) return *it;
  return nullptr;
}

void CanvasSystem::Paint(UiPainter& painter) {
  painter.Begin(Scaler());
  for (Graphic* graphic : DrawOrder()) graphic->Paint(painter);
}

}  // namespace sb

#pragma once
// The canvas: the widgets of every enabled Canvas, drawn over the world and given the
// touches. The topmost widget under a touch receives it (the last drawn: later in the
// hierarchy, on the canvas with the higher sortingOrder); widgets on inactive objects or
// turned off neither draw nor receive touches.
#include <vector>

#include "platform/core/system.h"
#include "platform/core/math.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/touch_router.h"

namespace sb {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Input;
class Selectable;
class UiPainter;

class CanvasSystem : public System {
 public:
  // Needs the input started; draws when a render system runs.
  explicit CanvasSystem(Engine& engine);

  // The mapping between canvas units and this frame's screen.
  CanvasScaler Scaler() const;
  // The topmost widget that takes touches at a screen point (pixels, origin bottom-left).
  Graphic* Raycast(Vec2 screen);
  // The finger's touch went to the canvas: it went down on a widget that takes touches, so
  // it is not the world's, until it ends (its ended frame included).
  bool IsPointerOverUI(int fingerId) const { return m_router.Holds(fingerId); }

 private:
  friend class Canvas;
  friend class Selectable;
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void ForgetPressesOf(const Selectable* selectable) { m_router.Forget(selectable); }
  // Every widget that draws, back to front.
  const std::vector<Graphic*>& DrawOrder();
  void CollectGraphics(const GameObject& object, bool isCanvasRoot);
  void Paint(UiPainter& painter);

  Engine& m_engine;
  Input& m_input;
  TouchRouter m_router{*this};
  std::vector<Canvas*> m_canvases;
  std::vector<Graphic*> m_graphics;
  uint64_t m_nextSequence = 1;
};

}  // namespace sb

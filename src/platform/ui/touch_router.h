#pragma once
// Hands this frame's touches to the canvas. A touch that goes down on a widget that takes
// touches belongs to the canvas until it ends, wherever it moves; the nearest button or
// toggle at or above that widget (up to its canvas) is the one it may press.
#include <vector>

#include "platform/core/math.h"
#include "platform/input/touch.h"

namespace sb {

class CanvasSystem;
class Selectable;

class TouchRouter {
 public:
  explicit TouchRouter(CanvasSystem& canvases) : m_canvases(canvases) {}

  void Route(const std::vector<Touch>& touches);
  // The finger's touch went down on the canvas (and is still down, or ended this frame).
  bool Holds(int fingerId) const;
  // A widget that stops (disabled, deactivated, destroyed) keeps no press.
  void Forget(const Selectable* selectable);

 private:
  struct Press {
    int fingerId;
    Selectable* target;  // null when what it went down on presses nothing
    bool lifted;
  };
  Press* Find(int fingerId);
  Selectable* SelectableAt(Vec2 screen) const;
  void Begin(const Touch& touch);
  void Lift(Press& press, const Touch& touch);

  CanvasSystem& m_canvases;
  std::vector<Press> m_presses;
};

}  // namespace sb

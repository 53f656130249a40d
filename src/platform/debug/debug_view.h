#pragma once
// The level makers' view: drawn over the running game when on (F3, or --debug-view at start),
// it shows every collider (trigger areas in their own colour) and whatever the game adds for
// the frame: lines, rings and discs in world units. Off, it draws and keeps nothing.
//   if (auto* view = sb::DebugViewOf(engine()); view && view->Enabled()) view->Line(a, b, yellow);
#include <vector>

#include "platform/core/system.h"
#include "platform/core/math.h"

namespace sb {

class Engine;
class QuadBatch;
struct ViewTransform;

class DebugView : public System {
 public:
  static constexpr Color kColliderColor{0.85f, 0.95f, 1.f, 0.9f};
  static constexpr Color kTriggerColor{1.f, 0.35f, 0.85f, 0.9f};

  DebugView(Engine& engine, bool on);
  bool Enabled() const { return m_on; }
  void SetEnabled(bool on);

  void Line(Vec2 from, Vec2 to, Color color);
  void Ring(Vec2 center, float radius, Color color);
  void Disc(Vec2 center, float radius, Color color);

  // Called by the render system's overlays, after the world is drawn.
  void DrawOverlay();
  void FrameEnd() override { m_shapes.clear(); }

 private:
  struct Shape {
    enum Kind { kLine, kRing, kDisc } kind;
    Vec2 a, b;  // the line's ends, or the centre and (radius, 0)
    Color color;
  };
  void DrawColliders(const ViewTransform& view, QuadBatch& batch) const;

  Engine& m_engine;
  bool m_on;
  std::vector<Shape> m_shapes;
};

// The engine's debug view; null where nothing draws (no render system).
DebugView* DebugViewOf(Engine& engine);
// Joins the render system's overlays and the window's F3 key.
void AddDebugView(Engine& engine, bool on);

}  // namespace sb

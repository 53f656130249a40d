/*
 * Turns collider outlines and queued shapes into quads placed in the render target's coordinates.
 * Line, Ring and Disc only queue while the view is on; DrawOverlay, run as a render overlay, adds
 * the colliders to the batch first and the queued shapes after them, and FrameEnd empties the
 * queue. A shape therefore has to be queued again for each frame, before that frame's overlay
 * runs. Colliders are never queued: they are read from the physics world at the moment of drawing.
 */
#include "platform/debug/debug_view.h"

#include <box2d/box2d.h>

#include <SDL.h>

#include <array>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/window/window_system.h"

namespace sb {

namespace {

// Measured after WorldToTarget, so a line's thickness does not change with the camera's zoom.
constexpr float kLinePixels = 2;
constexpr int kCircleSegments = 24;
constexpr float kTwoPi = 6.2831853f;

// Widens the line by half its thickness to each side, along the perpendicular. From (0,0) to
// (10,0) in target coordinates, d is (10,0) and side is (0,10) * (1/10) = (0,1), so the quad spans
// y from -1 to 1.
void PixelLine(QuadBatch& batch, const ViewTransform& view, Vec2 from, Vec2 to, Color color) {
  const Vec2 a = view.WorldToTarget(from);
  const Vec2 b = view.WorldToTarget(to);
  Vec2 d = b - a;
  const float length = std::sqrt(d.SqrMagnitude());
  // Ends that almost coincide get a fixed direction and a divisor of 1, which keeps the division
  // below from yielding infinite or NaN corners.
  if (length < 0.001f) d = {1, 0};
  const Vec2 side = Vec2{-d.y, d.x} * (kLinePixels * 0.5f / (length < 0.001f ? 1 : length));
  batch.Add(nullptr, {QuadCorner{a + side, {}, color}, QuadCorner{b + side, {}, color}, QuadCorner{b - side, {}, color},
                      QuadCorner{a - side, {}, color}});
}

// Point i of the circle: 0 lies on the +x side, 6 a quarter turn on, and 24 is back at the start
// but for rounding, so callers may pass i + 1 without wrapping it.
Vec2 OnCircle(Vec2 center, float radius, int i) {
  const float angle = kTwoPi * static_cast<float>(i) / kCircleSegments;
  return center + Vec2{std::cos(angle), std::sin(angle)} * radius;
}

void PixelRing(QuadBatch& batch, const ViewTransform& view, Vec2 center, float radius, Color color) {
  for (int i = 0; i < kCircleSegments; ++i)
    PixelLine(batch, view, OnCircle(center, radius, i), OnCircle(center, radius, i + 1), color);
}

void PixelDisc(QuadBatch& batch, const ViewTransform& view, Vec2 center, float radius, Color color) {
  const Vec2 c = view.WorldToTarget(center);
  for (int i = 0; i < kCircleSegments; ++i) {
    const Vec2 p = view.WorldToTarget(OnCircle(center, radius, i));
    const Vec2 q = view.WorldToTarget(OnCircle(center, radius, i + 1));
    // The batch takes four corners, so each triangular slice repeats its last one.
    batch.Add(nullptr, {QuadCorner{c, {}, color}, QuadCorner{p, {}, color}, QuadCorner{q, {}, color},
                        QuadCorner{q, {}, color}});
  }
}

void DrawFixture(QuadBatch& batch, const ViewTransform& view, const b2Body& body, const b2Fixture& fixture) {
  const Color color = fixture.IsSensor() ? DebugView::kTriggerColor : DebugView::kColliderColor;
  const b2Transform& xf = body.GetTransform();
  // Shape vertices are local to the body; its transform moves and turns them into the world. It
  // has no scale, which is why a circle's radius is used unchanged.
  auto world = [&xf](const b2Vec2& p) { return FromB2(b2Mul(xf, p)); };
  const b2Shape* shape = fixture.GetShape();
  switch (shape->GetType()) {
    case b2Shape::e_circle: {
      auto* circle = static_cast<const b2CircleShape*>(shape);
      PixelRing(batch, view, world(circle->m_p), circle->m_radius, color);
      break;
    }
    case b2Shape::e_polygon: {
      auto* polygon = static_cast<const b2PolygonShape*>(shape);
      // The modulo closes the outline: with 4 vertices, the last pass joins 3 to 0.
      for (int i = 0; i < polygon->m_count; ++i)
        PixelLine(batch, view, world(polygon->m_vertices[i]), world(polygon->m_vertices[(i + 1) % polygon->m_count]), color);
      break;
    }
    case b2Shape::e_edge: {
      auto* edge = static_cast<const b2EdgeShape*>(shape);
      PixelLine(batch, view, world(edge->m_vertex1), world(edge->m_vertex2), color);
      break;
    }
    case b2Shape::e_chain: {
      auto* chain = static_cast<const b2ChainShape*>(shape);
      // Joins neighbours only, so 4 vertices give 3 segments. A Box2D loop still closes, because
      // it stores its first vertex again at the end.
      for (int i = 0; i + 1 < chain->m_count; ++i)
        PixelLine(batch, view, world(chain->m_vertices[i]), world(chain->m_vertices[i + 1]), color);
      break;
    }
    default:
      break;
  }
}

}  // namespace

DebugView::DebugView(Engine& engine, bool on) : m_engine(engine), m_on(on) {}

// Clearing on every call keeps shapes queued before a switch from showing after it.
void DebugView::SetEnabled(bool on) {
  m_on = on;
  m_shapes.clear();
}

void DebugView::Line(Vec2 from, Vec2 to, Color color) {
  if (m_on) m_shapes.push_back({Shape::kLine, from, to, color});
}
void DebugView::Ring(Vec2 center, float radius, Color color) {
  // The radius travels in b.x, where DrawOverlay reads it back.
  if (m_on) m_shapes.push_back({Shape::kRing, center, {radius, 0}, color});
}
void DebugView::Disc(Vec2 center, float radius, Color color) {
  if (m_on) m_shapes.push_back({Shape::kDisc, center, {radius, 0}, color});
}

void DebugView::DrawOverlay() {
  if (!m_on) return;
  auto& render = m_engine.Get<RenderSystem>();
  Camera* camera = render.MainCamera();
  if (!camera) return;
  const ViewTransform view = camera->View();
  QuadBatch& batch = render.Quads();
  DrawColliders(view, batch);
  for (const Shape& s : m_shapes) {
    if (s.kind == Shape::kLine) PixelLine(batch, view, s.a, s.b, s.color);
    if (s.kind == Shape::kRing) PixelRing(batch, view, s.a, s.b.x, s.color);
    if (s.kind == Shape::kDisc) PixelDisc(batch, view, s.a, s.b.x, s.color);
  }
}

void DebugView::DrawColliders(const ViewTransform& view, QuadBatch& batch) const {
  auto* physics = m_engine.TryGet<Physics2D>();
  // Without physics the queued shapes are still drawn.
  if (!physics) return;
  for (const b2Body* body = physics->world().GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) DrawFixture(batch, view, *body, *f);
  }
}

DebugView* DebugViewOf(Engine& engine) { return engine.TryGet<DebugView>(); }

// Needs the render system to be there already, since Get throws otherwise. The window is looked up
// just once, so one added later gets no F3 key. The callbacks may hold a reference to the view
// because the engine owns it through a unique_ptr, and its address stays put as more systems are
// added.
void AddDebugView(Engine& engine, bool on) {
  auto& render = engine.Get<RenderSystem>();
  DebugView& view = engine.AddSystem(std::make_unique<DebugView>(engine, on));
  render.AddOverlay([&view] { view.DrawOverlay(); });
  auto* window = engine.TryGet<WindowSystem>();
  if (!window) return;
  window->AddEventListener([&view](const SDL_Event& event) {
    // Key repeats are ignored, or holding F3 would flicker the view on and off.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat) view.SetEnabled(!view.Enabled());
  });
}

}  // namespace sb

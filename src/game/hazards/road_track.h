#pragma once
// A saw road drawn in play, so that a player reads where its saw will go: a quiet dotted track
// behind the saw through the waypoints in the order the saw travels them, with a loop's closing
// stretch and every bridge. Laid out once, when the roads have linked their waypoints; a frame
// only draws the dots.
#include <array>
#include <vector>

#include "platform/render/renderer_2d.h"
#include "platform/scene/fields.h"

namespace game {

class WayPoint;

class RoadTrack : public sb::Renderer2D {
 public:
  struct Stretch {
    sb::Vec2 from, to;
  };

  float m_dot_length = 0.6f;
  float m_gap = 0.45f;
  float m_width = 0.3f;
  sb::Color m_color{0.78f, 0.84f, 1, 0.45f};

  static void Fields(sb::FieldList<RoadTrack>& f) {
    f("m_dot_length", &RoadTrack::m_dot_length)("m_gap", &RoadTrack::m_gap)("m_width", &RoadTrack::m_width)(
        "m_color", &RoadTrack::m_color)("sortingOrder", &RoadTrack::sortingOrder);
  }

  // What is drawn, stretch by stretch in the saw's order, bridges last; and the dots along them.
  const std::vector<Stretch>& Stretches() const { return m_stretches; }
  const std::vector<std::array<sb::Vec2, 4>>& Dots() const { return m_dots; }
  void Render(sb::DrawContext& context) override;

 protected:
  void Start() override;

 private:
  void AddStretch(sb::Vec2 from, sb::Vec2 to);

  std::vector<Stretch> m_stretches;
  std::vector<std::array<sb::Vec2, 4>> m_dots;
};

}  // namespace game

#include "game/hazards/shaking_trees.h"

#include <cmath>

#include "game/core/authoring_check.h"
#include "platform/engine/engine.h"

namespace game {

namespace {

constexpr float kFirstWaitMin = 0.1f;
constexpr float kFirstWaitMax = 1.8f;

float SmoothStep(float from, float to, float t) {
  t = sb::Clamp01(t);
  t = t * t * (3 - 2 * t);
  return from + (to - from) * t;
}

float Degrees0To360(float degrees) {
  const float wrapped = std::fmod(degrees, 360.f);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

// A swing of no time would set the tree to NaN degrees.
void ShakingTrees::Start() {
  RequireAboveZero(*this, "m_speed_time", m_speed_time);
  m_begin_rotation = Degrees0To360(gameObject().Rotation());
  StartTask("Shaking", Shaking());
}

// m_dir_left starts false, so the second swing heads for the first limit again: a tree rests
// there for one swing before it sways between the two.
sb::Task ShakingTrees::Shaking() {
  co_await sb::WaitSeconds(engine().random().Range(kFirstWaitMin, kFirstWaitMax));
  float from = m_begin_rotation;
  float to = m_begin_rotation + m_max_amgle;
  float elapsed = 0;
  float total = m_speed_time;
  while (true) {
    elapsed += engine().time().DeltaTime();
    gameObject().SetRotation(SmoothStep(from, to, elapsed / total));
    if (elapsed >= total) {
      elapsed = 0;
      total = m_speed_time;
      m_dir_left = !m_dir_left;
      from = to;
      to = m_begin_rotation + (m_dir_left ? m_max_amgle : m_min_amgle);
      co_await sb::WaitSeconds(m_stop_time);
    }
    co_await sb::NextFrame();
  }
}

}  // namespace game

/*
 * Carries poses between a body and its object, in both directions. The pose last exchanged is kept
 * as the object reports it, and comparing against it tells a move made by code from one written by
 * physics.
 */
#include "platform/physics/pose_sync.h"

#include "platform/physics/box2d_convert.h"
#include "platform/scene/game_object.h"

namespace sb {

bool PoseSync::FollowObject(b2Body& body, const GameObject& object) {
  const Vec2 position = object.Position();
  const float degrees = object.Rotation();
  if (position == m_position && degrees == m_degrees) return false;
  // SetTransform does not wake a sleeping body, so that is done separately.
  body.SetTransform(ToB2(position), degrees * kDeg2Rad);
  body.SetAwake(true);
  m_position = position;
  m_degrees = degrees;
  return true;
}

void PoseSync::WriteToObject(const b2Body& body, GameObject& object) {
  const Vec2 p = FromB2(body.GetPosition());
  object.SetPosition({p.x, p.y, object.Position().z});
  object.SetRotation(body.GetAngle() * kRad2Deg);
  // What the object holds after the round trip, so that only a later change counts as a move.
  m_position = object.Position();
  m_degrees = object.Rotation();
}

void PoseSync::Reset(const GameObject& object) {
  m_position = object.Position();
  m_degrees = object.Rotation();
  // Start and end are made equal, so drawing does not blend in from an older pose.
  m_stepStartPosition = m_position;
  m_stepStartDegrees = m_degrees;
}

void PoseSync::RememberStepStart(const b2Body& body) {
  m_stepStartPosition = FromB2(body.GetPosition());
  m_stepStartDegrees = body.GetAngle() * kRad2Deg;
}

bool PoseSync::PoseBetweenSteps(const GameObject& object, float fraction, Vec2& position, float& degrees) const {
  if (Vec2(object.Position()) != m_position || object.Rotation() != m_degrees) return false;
  // Starting at x = 2 and ending at 4, a fraction of 0.25 gives 2.5.
  position = m_stepStartPosition + (m_position - m_stepStartPosition) * fraction;
  degrees = m_stepStartDegrees + (m_degrees - m_stepStartDegrees) * fraction;
  return true;
}

}  // namespace sb

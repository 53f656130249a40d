#pragma once
// Keeps a Box2D body and its scene object in step. Code moves objects (SetPosition,
// SetRotation); the body follows before the next step when the object's world pose differs
// from the pose last exchanged. After the step, moving bodies write their pose back.
#include "platform/core/math.h"

class b2Body;

namespace sb {

class GameObject;

class PoseSync {
 public:
  // Places the body at the object's pose; true when it had to move.
  bool FollowObject(b2Body& body, const GameObject& object);
  void WriteToObject(const b2Body& body, GameObject& object);
  void Reset(const GameObject& object);

  // Drawing between steps: the pose the body had when the last step began.
  void RememberStepStart(const b2Body& body);
  // The object's world pose between the last step's start (0) and end (1), or nothing when
  // code has moved the object since that step, so that it is drawn where it is.
  bool PoseBetweenSteps(const GameObject& object, float fraction, Vec2& position, float& degrees) const;

 private:
  Vec2 m_position;
  float m_degrees = 0;
  Vec2 m_stepStartPosition;
  float m_stepStartDegrees = 0;
};

}  // namespace sb

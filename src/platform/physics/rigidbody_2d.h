#pragma once
// A rigid body: the object's colliders (and those of children without a body of their own)
// move with it. Authored fields are read when the body enters the simulation; the run-time
// setters below change the live body at once.
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/change_mark.h"
#include "platform/physics/pose_sync.h"
#include "platform/scene/component.h"
#include "platform/scene/enum_names.h"
#include "platform/scene/fields.h"

class b2Body;
class b2World;

namespace sb {

class Collider2D;
class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr std::pair<const char*, RigidbodyType2D> values[] = {
      {"Dynamic", RigidbodyType2D::Dynamic},
      {"Kinematic", RigidbodyType2D::Kinematic},
      {"Static", RigidbodyType2D::Static}};
};

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  float gravityScale = 1;
  bool bullet = false;  // continuous collision against other moving bodies too
  bool fixedRotation = false;
  bool simulated = true;

  static void Fields(FieldList<Rigidbody2D>& f) {
    f("bodyType", &Rigidbody2D::bodyType)("mass", &Rigidbody2D::mass)(
        "linearDrag", &Rigidbody2D::linearDrag)("angularDrag", &Rigidbody2D::angularDrag)(
        "gravityScale", &Rigidbody2D::gravityScale)("bullet", &Rigidbody2D::bullet)(
        "fixedRotation", &Rigidbody2D::fixedRotation)("simulated", &Rigidbody2D::simulated);
  }

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  void SetBodyType(RigidbodyType2D type);
  void SetMass(float value);
  void SetDrag(float value);
  void SetAngularDrag(float value);
  void SetGravityScale(float value);
  void SetSimulated(bool on);
  void SetFixedRotation(bool on);
  void SetBullet(bool on);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body there during the next step (sweeping, so it pushes what is in the way);
  // meant for kinematic bodies.
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);

  // The body's pose; the object's position and rotation follow it after every step.
  Vec2 position() const;
  float rotation() const;  // degrees
  bool IsAwake() const;
  bool IsTouching(const Collider2D& collider) const;

  // Engine side.
  b2Body* Body() const { return m_body; }
  bool InSimulation() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  struct PendingMove {
    bool position = false;
    bool rotation = false;
    Vec2 target;
    float targetDegrees = 0;
    Vec2 velocityBefore;
    float angularBefore = 0;
  };
  // A body at the object's pose with the authored settings; throws DataError on bad values.
  void CreateBody(b2World& world);
  void DestroyBody(b2World& world);
  // The authored mass, shared between the colliders by their density.
  void ApplyMass();
  // Kinematic moves: velocities that reach the targets in one step, undone after it.
  void BeginMove(float stepSeconds);
  void EndMove();

  bool MovePending() const { return m_move.position || m_move.rotation; }

  b2Body* m_body = nullptr;
  Physics2D* m_physics = nullptr;
  Vec2 m_velocity;  // kept while the body is out of the simulation
  float m_angularVelocity = 0;
  PendingMove m_move;
  bool m_moveQueued = false;
  PoseSync m_pose;
  ChangeMark m_mark;
  // Whether Box2D had it awake when the current or last step began, and after that step.
  bool m_awakeAtStepStart = false;
  bool m_awakeLastStep = false;
};

}  // namespace sb

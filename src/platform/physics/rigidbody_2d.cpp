/*
 * Carries a component's settings into a b2Body while it is enabled and holds them while it is not.
 * Setters store the value and pass it on when a b2Body exists, so CreateBody picks up whatever was
 * set before; forces are not stored and do nothing without one. A requested move waits in m_move
 * until BeginMove turns it into a velocity for one step, after which EndMove restores the old
 * velocity. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/engine/engine.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/data_error.h"

namespace sb {

namespace {
b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::OnEnable() {
  // Set before BodyEnabled, whose notices may run handlers that call MovePosition or SetBodyType,
  // which use m_physics.
  m_physics = &engine().Get<Physics2D>();
  m_physics->BodyEnabled(*this);
}
void Rigidbody2D::OnDisable() { engine().Get<Physics2D>().BodyDisabled(*this); }

bool Rigidbody2D::InSimulation() const { return m_body && m_body->IsEnabled(); }

void Rigidbody2D::CreateBody(b2World& world) {
  // Written as a negation so that NaN is refused along with 0 and negative values.
  if (!(mass > 0))
    throw DataError(gameObject().Path(), "", "Rigidbody2D: mass must be above 0, found " + std::to_string(mass));
  b2BodyDef def;
  def.type = ToB2(bodyType);
  def.position = sb::ToB2(Vec2(gameObject().Position()));
  def.angle = gameObject().Rotation() * kDeg2Rad;
  // Velocities set while disabled, or saved by DestroyBody, take effect here.
  def.linearVelocity = sb::ToB2(m_velocity);
  def.angularVelocity = m_angularVelocity * kDeg2Rad;
  def.linearDamping = linearDrag;
  def.angularDamping = angularDrag;
  def.gravityScale = gravityScale;
  def.bullet = bullet;
  def.fixedRotation = fixedRotation;
  def.enabled = simulated;
  m_body = world.CreateBody(&def);
  m_pose.Reset(gameObject());
}

void Rigidbody2D::DestroyBody(b2World& world) {
  // Must be read while m_body is set; afterwards velocity() returns the stored field.
  m_velocity = velocity();
  m_angularVelocity = angularVelocity();
  b2Body* body = m_body;
  // Cleared first because Box2D reports ended contacts while it destroys the body; velocity() and
  // position() then answer from the component and its object.
  m_body = nullptr;
  m_move = {};
  world.DestroyBody(body);
}

void Rigidbody2D::ApplyMass() {
  if (!m_body || m_body->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures' densities, so that an earlier SetMassData does not enter the
  // scaling.
  m_body->ResetMassData();
  b2MassData data;
  m_body->GetMassData(&data);
  const float centreSq = b2Dot(data.center, data.center);
  if (data.mass > 0) {
    // Box2D keeps the inertia about the body origin; scale the part about the centre of mass.
    const float inertiaAtCentre = data.I - data.mass * centreSq;
    // For fixtures of mass 2 centred at (1, 0) with inertia 5 about the origin, the part about the
    // centre is 5 - 2 = 3. A set mass of 4 gives 3 * 2 + 4 = 10.
    data.I = inertiaAtCentre * (mass / data.mass) + mass * centreSq;
  } else {
    // With no mass from fixtures there is no shape to scale from; the body gets its mass, but
    // torques do not turn it.
    data.I = 0;
  }
  data.mass = mass;
  m_body->SetMassData(&data);
}

Vec2 Rigidbody2D::velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : m_velocity; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  m_velocity = v;
  if (m_body) m_body->SetLinearVelocity(sb::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return m_body ? m_body->GetAngularVelocity() * kRad2Deg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  m_angularVelocity = degreesPerSecond;
  if (m_body) m_body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType = type;
  if (!m_body) return;
  m_body->SetType(ToB2(type));
  // SetType recomputes the mass from the fixtures, so the configured mass has to be put back.
  ApplyMass();
  m_physics->BodyTypeChanged(*this);
}

void Rigidbody2D::SetMass(float value) {
  if (!(value > 0))
    throw std::invalid_argument(gameObject().Path() + ": Rigidbody2D: mass must be above 0");
  mass = value;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float value) {
  linearDrag = value;
  if (m_body) m_body->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
  angularDrag = value;
  if (m_body) m_body->SetAngularDamping(value);
}

void Rigidbody2D::SetGravityScale(float value) {
  gravityScale = value;
  if (!m_body) return;
  m_body->SetGravityScale(value);
  // Changing the scale does not wake a body, and a sleeping one feels no gravity.
  m_body->SetAwake(true);
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated = on;
  if (!m_body || m_body->IsEnabled() == on) return;
  m_body->SetEnabled(on);  // ends its contacts when switched off
  engine().Get<Physics2D>().DeliverPendingNotices();
}

void Rigidbody2D::SetFixedRotation(bool on) {
  fixedRotation = on;
  if (m_body) m_body->SetFixedRotation(on);
}

void Rigidbody2D::SetBullet(bool on) {
  bullet = on;
  if (m_body) m_body->SetBullet(on);
}

// An impulse changes the velocity at once, a force acts over the next step. On a dynamic body of
// mass 2, an impulse of 4 adds 2 m/s; a force of 4 over 0.02 s adds 0.04 m/s.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!m_body) return;
  if (mode == ForceMode2D::Impulse)
    m_body->ApplyLinearImpulseToCenter(sb::ToB2(force), true);
  else
    m_body->ApplyForceToCenter(sb::ToB2(force), true);
}

// The point is in world coordinates; away from the centre of mass the push also turns the body.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!m_body) return;
  if (mode == ForceMode2D::Impulse)
    m_body->ApplyLinearImpulse(sb::ToB2(force), sb::ToB2(worldPoint), true);
  else
    m_body->ApplyForce(sb::ToB2(force), sb::ToB2(worldPoint), true);
}

// Neither mode turns a body with fixedRotation, as its inverse inertia is 0.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!m_body) return;
  if (mode == ForceMode2D::Impulse)
    m_body->ApplyAngularImpulse(torque, true);
  else
    m_body->ApplyTorque(torque, true);
}

// A second call before the step replaces the target. Without a b2Body the request waits for
// BodyEnabled to queue it.
void Rigidbody2D::MovePosition(Vec2 target) {
  m_move.position = true;
  m_move.target = target;
  if (m_body) m_physics->MoveQueued(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  m_move.rotation = true;
  m_move.targetDegrees = degrees;
  if (m_body) m_physics->MoveQueued(*this);
}

void Rigidbody2D::BeginMove(float stepSeconds) {
  if (!m_body || !MovePending()) return;
  m_move.velocityBefore = FromB2(m_body->GetLinearVelocity());
  m_move.angularBefore = m_body->GetAngularVelocity();
  // The speed that covers the distance in one step: from x = 1 to 1.1 in 0.02 s is 5 m/s. A
  // contact can still stop the body short.
  if (m_move.position)
    m_body->SetLinearVelocity(sb::ToB2((m_move.target - FromB2(m_body->GetPosition())) / stepSeconds));
  // The plain difference of the angles, not wrapped: 0 to 9 degrees in 0.02 s is 450 degrees a
  // second.
  if (m_move.rotation)
    m_body->SetAngularVelocity((m_move.targetDegrees * kDeg2Rad - m_body->GetAngle()) / stepSeconds);
  // RememberStepStarts reads the awake state right after this, and Box2D does not move sleeping
  // bodies.
  m_body->SetAwake(true);
}

void Rigidbody2D::EndMove() {
  if (!m_body || !MovePending()) return;
  // Only the part that was driven is restored; after a pure rotation the linear velocity stays as
  // the step left it.
  if (m_move.position) m_body->SetLinearVelocity(sb::ToB2(m_move.velocityBefore));
  if (m_move.rotation) m_body->SetAngularVelocity(m_move.angularBefore);
  m_move = {};
}

// Between BeforeDraw and AfterDraw the object stands at an in-between pose, while this still gives
// the pose of the last step.
Vec2 Rigidbody2D::position() const { return m_body ? FromB2(m_body->GetPosition()) : Vec2(gameObject().Position()); }

float Rigidbody2D::rotation() const { return m_body ? m_body->GetAngle() * kRad2Deg : gameObject().Rotation(); }

bool Rigidbody2D::IsAwake() const { return m_body && m_body->IsAwake(); }

bool Rigidbody2D::IsTouching(const Collider2D& collider) const {
  if (!m_body) return false;
  for (b2ContactEdge* edge = m_body->GetContactList(); edge; edge = edge->next) {
    // Box2D keeps a contact as soon as the bounding boxes overlap, so being in the list does not
    // mean touching.
    if (!edge->contact->IsTouching()) continue;
    // This body may be on either side of the contact, so both fixtures are compared. One of its
    // own colliders therefore matches too when it touches something.
    for (const b2Fixture* f : {edge->contact->GetFixtureA(), edge->contact->GetFixtureB()})
      if (ColliderOf(f) == &collider) return true;
  }
  return false;
}

}  // namespace sb

/*
 * Rebuilds the enabled part of an engine's Box2D world in a separate b2World, then steps that one
 * alone. The constructor does all the copying: the layer filters first, since each fixture needs
 * one, then the bodies with their fixtures, noting which copy belongs to which original. Later
 * changes to the engine's world do not reach the copy.
 */
#include "bare_world.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"

namespace bench_support {

namespace {

// Box2D has 16 filter bits against the engine's 32 layers: one bit for each layer in use.
std::map<int, b2Filter> FiltersOfTheLayersInUse(sb::Physics2D& physics) {
  std::vector<int> layers;
  for (b2Body* body = physics.world().GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) layers.push_back(sb::ColliderOf(f)->FilterLayer());
  std::sort(layers.begin(), layers.end());
  layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
  if (layers.size() > 16) throw std::runtime_error("more layers in use than Box2D has filter bits");
  std::map<int, b2Filter> filters;
  for (size_t i = 0; i < layers.size(); ++i) {
    b2Filter filter;
    // The bit follows the layer's place in the sorted list, not its number: layers 0, 8 and 11 get
    // 1, 2 and 4, and if 8 collides with the other two but not itself, its mask is 5.
    filter.categoryBits = static_cast<uint16_t>(1u << i);
    // A new b2Filter collides with everything, so the mask is emptied before bits are added.
    filter.maskBits = 0;
    for (size_t j = 0; j < layers.size(); ++j)
      if (physics.LayersCollide(layers[i], layers[j])) filter.maskBits |= static_cast<uint16_t>(1u << j);
    filters[layers[i]] = filter;
  }
  return filters;
}

b2BodyDef DefinitionOf(const b2Body& body) {
  b2BodyDef def;
  def.type = body.GetType();
  def.position = body.GetPosition();
  def.angle = body.GetAngle();
  def.linearVelocity = body.GetLinearVelocity();
  def.angularVelocity = body.GetAngularVelocity();
  def.linearDamping = body.GetLinearDamping();
  def.angularDamping = body.GetAngularDamping();
  def.gravityScale = body.GetGravityScale();
  def.bullet = body.IsBullet();
  def.fixedRotation = body.IsFixedRotation();
  def.allowSleep = body.IsSleepingAllowed();
  def.awake = body.IsAwake();
  return def;
}

template <class T>
std::vector<T*> OldestFirst(T* newest) {
  std::vector<T*> items;
  for (T* item = newest; item; item = item->GetNext()) items.push_back(item);
  std::reverse(items.begin(), items.end());
  return items;
}

}  // namespace

void BareWorld::HigherBounceThreshold::BeginContact(b2Contact* contact) {
  // Left alone, Box2D takes the lower threshold of the pair: for 1 and 4 it would use 1, here 4.
  contact->SetRestitutionThreshold(
      std::max(contact->GetFixtureA()->GetRestitutionThreshold(), contact->GetFixtureB()->GetRestitutionThreshold()));
}

BareWorld::BareWorld(sb::Physics2D& physics) : m_world(std::make_unique<b2World>(physics.world().GetGravity())) {
  m_world->SetContactListener(&m_listener);
  const std::map<int, b2Filter> filters = FiltersOfTheLayersInUse(physics);
  for (b2Body* body : OldestFirst(physics.world().GetBodyList())) {
    // A disabled body gets no entry in m_copies, so CopyOf throws for it.
    if (!body->IsEnabled()) continue;
    const b2BodyDef def = DefinitionOf(*body);
    b2Body* made = m_world->CreateBody(&def);
    for (b2Fixture* f : OldestFirst(body->GetFixtureList())) {
      b2FixtureDef fixture;
      fixture.shape = f->GetShape();
      fixture.density = f->GetDensity();
      fixture.friction = f->GetFriction();
      fixture.restitution = f->GetRestitution();
      fixture.restitutionThreshold = f->GetRestitutionThreshold();
      fixture.isSensor = f->IsSensor();
      fixture.filter = filters.at(sb::ColliderOf(f)->FilterLayer());
      made->CreateFixture(&fixture);
    }
    b2MassData mass;
    body->GetMassData(&mass);
    // CreateFixture works the mass out again from the densities, so the original's mass data goes
    // in after the last fixture.
    if (body->GetType() == b2_dynamicBody) made->SetMassData(&mass);
    made->SetAwake(body->IsAwake());
    m_copies[body] = made;
  }
}

void BareWorld::Frame() {
  // What is left over carries to the next frame: the first owes 0.0167 s and takes no step, the
  // second owes 0.0333 s, takes one and keeps 0.0133 s.
  for (m_owed += kFrame; m_owed >= kStep; m_owed -= kStep)
    m_world->Step(kStep, sb::Physics2D::kVelocityIterations, sb::Physics2D::kPositionIterations);
}

}  // namespace bench_support

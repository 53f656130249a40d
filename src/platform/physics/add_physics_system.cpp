/*
 * Adds the physics system to the engine, then registers the body and collider components by name;
 * the launch options have no effect.
 */
#include "platform/physics/add_physics_system.h"

#include "platform/engine/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace sb {

void AddPhysicsSystem(Engine& engine, const LaunchOptions&) {
  // Colliders fetch this system when they are enabled, so it must exist before any of them is.
  engine.AddSystem(std::make_unique<Physics2D>(engine));
  ComponentRegistry& registry = engine.registry();
  registry.Register<Rigidbody2D>("Rigidbody2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<PolygonCollider2D>("PolygonCollider2D");
  registry.Register<EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace sb

#pragma once
// Starts the physics facility on the engine: the Physics2D system and the components
// Rigidbody2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D and EdgeCollider2D.

namespace sb {

class Engine;
struct LaunchOptions;

void AddPhysicsSystem(Engine& engine, const LaunchOptions& options);

}  // namespace sb

#pragma once
// The physics facility: one Box2D world for the engine. One world unit is one metre; a fixed
// step of 0.02 s after every FixedUpdate, then the step's collision and trigger notices.
//   auto& physics = engine().Get<sb::Physics2D>();
//   for (auto& hit : physics.RayCastAll(origin, up, 20, LayerMask({"Player", "Default"}))) ...
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/system.h"
#include "platform/core/math.h"
#include "platform/physics/raycast_hit_2d.h"
#include "platform/scene/game_object.h"

class b2Body;
class b2World;

namespace sb {

class Collider2D;
class ContactRecorder;
class Engine;
class GameObject;
class LayerMatrix;
class NoticeDelivery;
class Rigidbody2D;

constexpr unsigned kAllLayers = ~0u;
constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

// Static and sleeping bodies cost nothing in a step: objects tell the facility when code moves
// them (ObjectChanged), and only awake bodies are written back and drawn between steps.
class Physics2D : public System, public ObjectChangeWatcher {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr Vec2 kDefaultGravity{0, -9.81f};

  explicit Physics2D(Engine& engine);
  ~Physics2D() override;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  // The collision matrix by layer number: every pair collides until told otherwise.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // Every collider on the ray (one hit each, the nearest point), sorted by distance; trigger
  // colliders are included and flagged. `direction` need not be of unit length.
  std::vector<RaycastHit2D> RayCastAll(Vec2 origin, Vec2 direction, float distance = kUnlimitedDistance,
                                       unsigned layerMask = kAllLayers) const;
  // The same into a buffer the caller keeps, so a per-frame cast allocates nothing.
  void RayCastAll(Vec2 origin, Vec2 direction, float distance, unsigned layerMask,
                  std::vector<RaycastHit2D>& hits) const;
  // The nearest hit that is not a trigger; false when there is none.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimitedDistance,
                       unsigned layerMask = kAllLayers) const;
  // Every collider (triggers too) that overlaps the circle, each once.
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, unsigned layerMask = kAllLayers) const;
  void OverlapCircleAll(Vec2 center, float radius, unsigned layerMask, std::vector<Collider2D*>& found) const;

  // FNV-1a over every body's position and velocity, carried on after every step: two runs
  // that agree on it moved every body alike.
  uint64_t StateHash() const { return m_hash; }
  int64_t StepCount() const { return m_steps; }

  void AfterFixedUpdate() override;
  // Moving bodies are drawn between their last two steps, so that motion is smooth at any
  // frame rate; what the game reads of them stays the pose of the last step.
  void BeforeDraw() override;
  void AfterDraw() override;
  void WriteDump(nlohmann::json& dump) const override;
  // An object with a body or collider, or a parent of one, moved or changed its layer.
  void ObjectChanged(GameObject& object) override;

  // Called by the physics components.
  b2World& world() { return *m_world; }
  void BodyEnabled(Rigidbody2D& body);
  void BodyDisabled(Rigidbody2D& body);
  void ColliderEnabled(Collider2D& collider);
  void ColliderDisabled(Collider2D& collider);
  void ColliderDestroyed(Collider2D& collider);
  void BodyTypeChanged(Rigidbody2D& body);
  // The body has a kinematic move for the next step.
  void MoveQueued(Rigidbody2D& body);
  // Delivers the notices of contacts that a change outside the step ended.
  void DeliverPendingNotices();

 private:
  void FollowChangedObjects();
  void RememberStepStarts();
  void WritePosesToObjects();
  void UpdateHash();
  void AttachCollider(Collider2D& collider, Rigidbody2D* body);
  void RemoveFixtures(Collider2D& collider);
  void MarkChanged(GameObject& object, bool ownParts);
  void Unlist(Collider2D& collider);
  void AddMoving(Rigidbody2D& body);
  template <class T>
  static void SortByOrder(std::vector<T*>& items);

  Engine& m_engine;
  std::unique_ptr<b2World> m_world;
  std::unique_ptr<LayerMatrix> m_layers;
  std::unique_ptr<ContactRecorder> m_contacts;
  std::unique_ptr<NoticeDelivery> m_delivery;
  std::vector<Rigidbody2D*> m_bodies;    // with a Box2D body, in the order they joined
  std::vector<Rigidbody2D*> m_moving;    // of those, the dynamic and kinematic ones
  std::vector<Rigidbody2D*> m_stepped;   // awake in the last step: drawn between steps
  std::vector<Rigidbody2D*> m_movesDue;  // with a kinematic move for the next step
  std::vector<Collider2D*> m_colliders;  // with fixtures
  std::vector<Rigidbody2D*> m_changedBodies;  // whose objects changed since the last step
  std::vector<Collider2D*> m_changedColliders;
  std::vector<Collider2D*> m_found;  // kept between uses, so that a respawn allocates nothing
  uint64_t m_nextOrder = 0;
  // The object the physics is placing (after a step, for drawing): its own body and colliders
  // do not count that as a change.
  const GameObject* m_placing = nullptr;
  struct DrawnBetweenSteps {
    GameObject* object;
    Vec3 localPosition;
    float localRotation;
  };
  std::vector<DrawnBetweenSteps> m_drawnBetweenSteps;
  uint64_t m_hash;
  int64_t m_steps = 0;
};

}  // namespace sb

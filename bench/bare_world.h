#pragma once
// Bare Box2D stepping a copy of an engine's world: every enabled body and fixture made in the
// same order (Box2D lists the newest first), with the same shapes, materials, mass, sleep state
// and velocities, the engine's layer matrix turned into Box2D's filter bits, and the engine's
// one contact rule (the higher bounce threshold of the two fixtures). Nothing else: no pose
// sync, no notices, no hash.
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>

namespace sb {
class Physics2D;
}

namespace bench_support {

constexpr double kFrame = 1.0 / 60;
constexpr float kStep = 0.02f;

class BareWorld {
 public:
  explicit BareWorld(sb::Physics2D& physics);
  b2World& world() { return *m_world; }
  // The copy of one of the engine world's bodies.
  b2Body& CopyOf(const b2Body& original) const { return *m_copies.at(&original); }
  // The steps a 1/60 s frame owes, as the engine's frame takes them.
  void Frame();

 private:
  struct HigherBounceThreshold : b2ContactListener {
    void BeginContact(b2Contact* contact) override;
  };
  std::unique_ptr<b2World> m_world;
  HigherBounceThreshold m_listener;
  std::unordered_map<const b2Body*, b2Body*> m_copies;
  double m_owed = 0;
};

}  // namespace bench_support

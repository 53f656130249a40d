#pragma once
// Physics scenes for tests: scene JSON built from small object descriptions, a component that
// writes down every physics notice its object receives, and lookups by object path.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/test_engine.h"

namespace physics_test {

using nlohmann::json;

struct Notice {
  enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
  Kind kind;
  std::string other;  // the other collider's object
  sb::Vec2 normal;    // the first contact's
  int contactCount = 0;
  sb::Vec2 relativeVelocity;
};

class NoticeRecorder : public sb::Component {
 public:
  std::vector<Notice> notices;
  int Count(Notice::Kind kind) const;
  const Notice* First(Notice::Kind kind) const;

  void OnCollisionEnter2D(const sb::Collision2D& c) override;
  void OnCollisionExit2D(const sb::Collision2D& c) override;
  void OnTriggerEnter2D(sb::Collider2D& other) override;
  void OnTriggerExit2D(sb::Collider2D& other) override;

 private:
  void Record(Notice::Kind kind, const sb::Collision2D& c);
};

// Object descriptions. Positions are world units; `extra` is merged into the object.
json Ball(const std::string& name, sb::Vec2 at, json body = json::object(), float radius = 0.5f);
json Box(const std::string& name, sb::Vec2 at, sb::Vec2 size, json collider = json::object());
json Recording(json object);  // adds a NoticeRecorder

class PhysicsScene {
 public:
  PhysicsScene();
  void Load(const std::vector<json>& objects);
  void Run(int frames) { m_engine.RunFrames(frames); }
  sb::Engine& engine() { return m_engine.engine(); }
  sb::Physics2D& physics() { return engine().Get<sb::Physics2D>(); }
  sb::GameObject& Object(const std::string& path);
  sb::Rigidbody2D& Body(const std::string& path);
  NoticeRecorder& Notices(const std::string& path);

 private:
  testing_support::TestEngine m_engine;
};

}  // namespace physics_test

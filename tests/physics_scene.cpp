/*
 * Turns small JSON descriptions into a running scene and gives tests typed access to what is in
 * it. The builders return plain JSON that can be wrapped and changed freely until Load serialises
 * it. The constructor registers the recorder type first, so that a description naming it can be
 * loaded. While frames run, the physics callbacks append to each recorder's list, which tests then
 * read through Notices.
 */
#include "physics_scene.h"

#include <stdexcept>

#include "platform/physics/add_physics_system.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/core/launch_options.h"

namespace physics_test {

int NoticeRecorder::Count(Notice::Kind kind) const {
  int n = 0;
  for (const Notice& notice : notices) n += notice.kind == kind;
  return n;
}

// The pointer leads into the vector, so a notice recorded later may leave it dangling; use it
// before running more frames.
const Notice* NoticeRecorder::First(Notice::Kind kind) const {
  for (const Notice& notice : notices)
    if (notice.kind == kind) return &notice;
  return nullptr;
}

void NoticeRecorder::OnCollisionEnter2D(const sb::Collision2D& c) { Record(Notice::Kind::CollisionEnter, c); }
void NoticeRecorder::OnCollisionExit2D(const sb::Collision2D& c) { Record(Notice::Kind::CollisionExit, c); }
void NoticeRecorder::OnTriggerEnter2D(sb::Collider2D& other) {
  // Trigger notices carry no contact data, hence the zero count and the default vectors.
  notices.push_back({Notice::Kind::TriggerEnter, other.gameObject().name(), {}, 0, {}});
}
void NoticeRecorder::OnTriggerExit2D(sb::Collider2D& other) {
  notices.push_back({Notice::Kind::TriggerExit, other.gameObject().name(), {}, 0, {}});
}

void NoticeRecorder::Record(Notice::Kind kind, const sb::Collision2D& c) {
  // Without contacts there is no first normal to read, so a zero vector stands in.
  notices.push_back({kind, c.collider->gameObject().name(), c.contactCount ? c.contacts[0].normal : sb::Vec2{},
                     c.contactCount, c.relativeVelocity});
}

json Ball(const std::string& name, sb::Vec2 at, json body, float radius) {
  json rigidbody = {{"type", "Rigidbody2D"}};
  // The caller's keys win over those already set, and nested values are replaced whole.
  rigidbody.update(body);
  return {{"name", name},
          {"position", {at.x, at.y}},
          {"components", {rigidbody, {{"type", "CircleCollider2D"}, {"radius", radius}}}}};
}

json Box(const std::string& name, sb::Vec2 at, sb::Vec2 size, json collider) {
  json box = {{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}};
  box.update(collider);
  return {{"name", name}, {"position", {at.x, at.y}}, {"components", {box}}};
}

json Recording(json object) {
  object["components"].push_back({{"type", "NoticeRecorder"}});
  return object;
}

PhysicsScene::PhysicsScene() {
  // Physics is added only if the engine has none yet, so a scene does not end up with two.
  if (!engine().TryGet<sb::Physics2D>()) sb::AddPhysicsSystem(engine(), sb::LaunchOptions{});
  engine().registry().Register<NoticeRecorder>("NoticeRecorder");
}

void PhysicsScene::Load(const std::vector<json>& objects) {
  m_engine.LoadSceneJson("PhysicsTest", json{{"objects", json(objects)}}.dump());
}

sb::GameObject& PhysicsScene::Object(const std::string& path) {
  if (sb::GameObject* o = engine().world().Find(path)) return *o;
  throw std::invalid_argument("no object " + path);
}

sb::Rigidbody2D& PhysicsScene::Body(const std::string& path) {
  if (auto* body = Object(path).GetComponent<sb::Rigidbody2D>()) return *body;
  throw std::invalid_argument(path + " has no Rigidbody2D");
}

NoticeRecorder& PhysicsScene::Notices(const std::string& path) {
  if (auto* recorder = Object(path).GetComponent<NoticeRecorder>()) return *recorder;
  throw std::invalid_argument(path + " has no NoticeRecorder");
}

}  // namespace physics_test

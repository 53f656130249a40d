/*
 * Implements the scene tree: local transforms are stored, and world values are computed on demand
 * by walking up the parents, so nothing cached can go stale. Each parent owns its children, while
 * the world owns the roots and carries out activation, adoption and detaching. Changes of activity
 * reach the world only for live objects, and only when the state in the whole hierarchy really
 * flips. Transform setters end in Changed, which notifies the world's watcher if the object is
 * watched.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace sb {

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::GameObject(World& world, std::string name)
    : m_world(world), m_id(world.NextId()), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return m_world.engine(); }

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->m_parent)
    if (!o->m_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  // Must be read before the flag changes; under an inactive parent both readings are false and the
  // world is not called.
  const bool was = ActiveInHierarchy();
  m_activeSelf = active;
  // A detached object just records the flag.
  if (!m_live || m_destroyPending) return;
  const bool now = ActiveInHierarchy();
  if (!was && now) m_world.Activate(*this);
  if (was && !now) m_world.Deactivate(*this);
}

Vec3 GameObject::Position() const {
  if (!m_parent) return m_localPosition;
  Vec2 p = m_parent->TransformPoint(m_localPosition);
  // Only x and y go through the parent's rotation and scale; z is a plain sum up the chain.
  return {p.x, p.y, m_parent->Position().z + m_localPosition.z};
}

void GameObject::SetPosition(Vec3 world) {
  if (!m_parent) {
    m_localPosition = world;
  } else {
    Vec2 local = m_parent->InverseTransformPoint(world);
    m_localPosition = {local.x, local.y, world.z - m_parent->Position().z};
  }
  Changed();
}

float GameObject::Rotation() const {
  // Angles add without wrapping, so 270 under a parent at 180 reads as 450.
  return m_parent ? m_parent->Rotation() + m_localRotation : m_localRotation;
}

void GameObject::SetRotation(float worldDegrees) {
  m_localRotation = m_parent ? worldDegrees - m_parent->Rotation() : worldDegrees;
  Changed();
}

void GameObject::WatchChanges() {
  m_changesWatched = true;
  // Stops at the first marked parent, relying on everything above it being marked already;
  // SetParent calls this again after a move to keep that true.
  for (GameObject* o = m_parent; o && !o->m_changesWatched; o = o->m_parent) o->m_changesWatched = true;
}

void GameObject::TellWatcher() {
  if (m_world.m_changeWatcher) m_world.m_changeWatcher->ObjectChanged(*this);
}

Vec3 GameObject::LossyScale() const {
  if (!m_parent) return m_localScale;
  Vec3 p = m_parent->LossyScale();
  return {p.x * m_localScale.x, p.y * m_localScale.y, p.z * m_localScale.z};
}

// Scales, rotates, then translates. With the object at (10, 0), turned 90 degrees and scaled by 2,
// local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec2 GameObject::TransformPoint(Vec2 local) const {
  Vec3 s = LossyScale();
  Vec2 scaled{local.x * s.x, local.y * s.y};
  Vec2 p = Position();
  return p + Rotate(scaled, Rotation());
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  Vec2 p = Position();
  Vec2 unrotated = Rotate(world - p, -Rotation());
  Vec3 s = LossyScale();
  // An axis with zero scale has no inverse, so its coordinate becomes 0 instead of dividing by
  // zero.
  return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0};
}

Vec2 GameObject::Right() const { return Rotate({1, 0}, Rotation()); }
Vec2 GameObject::Up() const { return Rotate({0, 1}, Rotation()); }

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == m_parent) return;
  if (!m_live) throw std::logic_error("SetParent on " + m_name + ", which is not in the world yet");
  // The walk starts at the new parent itself, so parenting an object to itself is refused too.
  // Both throws come before anything is changed.
  for (GameObject* p = parent; p; p = p->m_parent)
    if (p == this) throw std::logic_error("cannot parent " + Path() + " under its own child");
  // The world pose and activity depend on m_parent, so they are taken before the object is
  // detached.
  Vec3 worldPos = Position();
  float worldRot = Rotation();
  const bool was = ActiveInHierarchy();
  // self holds ownership between the two lists.
  std::unique_ptr<GameObject> self = m_world.Detach(*this);
  m_parent = parent;
  if (parent) {
    parent->m_children.push_back(std::move(self));
  } else {
    m_world.m_roots.push_back(std::move(self));
  }
  if (keepWorldPosition) {
    // Recomputes the local position and rotation under the new parent. Local scale is left alone,
    // so the world scale can still change.
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  if (m_changesWatched) {
    WatchChanges();  // the new parents are watched too
    TellWatcher();
  }
  if (!m_live || m_destroyPending) return;
  const bool now = ActiveInHierarchy();
  if (!was && now) m_world.Activate(*this);
  if (was && !now) m_world.Deactivate(*this);
}

GameObject* GameObject::AttachChild(std::unique_ptr<GameObject> child) {
  // While this object is detached, the child is only linked in; the world is not involved.
  if (m_live) return m_world.Adopt(std::move(child), this);
  child->m_parent = this;
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

// Takes one name per step, and the first child with that name wins, without trying later
// namesakes. An empty path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (auto& child : node->m_children)
      if (child->m_name == part) {
        next = child.get();
        break;
      }
    node = next;
  }
  return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
  return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->m_parent) o = o->m_parent;
  return o;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->m_object = this;
  // Components from ComponentRegistry::Create already have a type. For others the lookup uses the
  // dynamic class, and an unregistered one stays null, which TypeName reports as "Component".
  if (!c->m_type) c->m_type = m_world.services().registry.Find(typeid(*c));
  m_components.push_back(std::move(component));
  if (m_live) {
    m_world.m_components.push_back(c);
    // On an inactive object the component is listed with the world but not woken here.
    if (ActiveInHierarchy() && !m_destroyPending) {
      c->m_awoken = true;
      c->Awake();
      // Checked again because Awake may have disabled the component, deactivated the object or
      // already caused the enabling.
      if (c->m_enabled && !c->m_live && ActiveInHierarchy()) m_world.EnableComponent(*c);
    }
  }
  return c;
}

}  // namespace sb

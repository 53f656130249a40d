/*
 * Owns the tree of scene objects and carries their components through Awake, OnEnable, Start, the
 * frame calls, OnDisable and OnDestroy. Trees enter through Adopt or AdoptScene, which register
 * everything first and then activate it. Enabling queues a component for RunStarts, and the update
 * phases pass it over until its Start has run. Destroy only queues, and FlushDestroyed does the
 * removal: entries of the shared component list are blanked at once and squeezed out at its end,
 * so a walk by index does not shift.
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/events/event_bus.h"
#include "platform/task/task_scheduler.h"

namespace sb {

World::~World() = default;

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  return Adopt(NewDetached(std::move(name)), parent);
}

std::unique_ptr<GameObject> World::NewDetached(std::string name) {
  return std::make_unique<GameObject>(*this, std::move(name));
}

// Goes parent first, so a parent's components stand ahead of its children's in m_components and
// are updated before them. No handler runs here.
void World::Register(GameObject& object) {
  object.m_live = true;
  m_alive[object.m_id] = &object;
  for (auto& c : object.m_components) {
    c->m_object = &object;
    m_components.push_back(c.get());
  }
  for (auto& child : object.m_children) Register(*child);
}

// An active object under an inactive parent is registered, and can be found by id, but stays
// asleep because ActiveInHierarchy is false.
GameObject* World::Adopt(std::unique_ptr<GameObject> root, GameObject* parent) {
  GameObject* object = root.get();
  object->m_parent = parent;
  if (parent) {
    parent->m_children.push_back(std::move(root));
  } else {
    m_roots.push_back(std::move(root));
  }
  Register(*object);
  if (object->ActiveInHierarchy()) Activate(*object);
  return object;
}

void World::AdoptScene(std::vector<std::unique_ptr<GameObject>> roots) {
  // The walks below use this list and not m_roots, since an Awake may create further roots and so
  // move or lengthen m_roots.
  std::vector<GameObject*> added;
  for (auto& root : roots) {
    added.push_back(root.get());
    root->m_parent = nullptr;
    m_roots.push_back(std::move(root));
  }
  // Every object is in place before the first Awake, so lookups across roots succeed.
  for (GameObject* o : added) Register(*o);
  for (GameObject* o : added)
    if (o->m_live && o->ActiveInHierarchy()) Activate(*o);
}

// Activation walks copies of the lists (handlers may add components and children), taken onto
// stacks shared by nested calls, so that spawning from a pool allocates nothing once warm.
template <class T>
class World::StackedCopy {
 public:
  // With 3 entries already on the stack and a list of 2, m_first is 3 and m_last is 5, so size()
  // is 2 and the destructor cuts the stack back to 3. Copies must end in the reverse order of
  // their making, which scoping ensures.
  template <class List>
  StackedCopy(std::vector<T*>& stack, const List& list) : m_stack(stack), m_first(stack.size()) {
    for (auto& item : list) m_stack.push_back(item.get());
    m_last = m_stack.size();
  }
  ~StackedCopy() { m_stack.resize(m_first); }
  StackedCopy(const StackedCopy&) = delete;
  StackedCopy& operator=(const StackedCopy&) = delete;
  size_t size() const { return m_last - m_first; }
  T* operator[](size_t i) const { return m_stack[m_first + i]; }  // by index: nested calls grow the stack

 private:
  std::vector<T*>& m_stack;
  size_t m_first, m_last;
};

// Wakes the object's own components before its children. Only m_activeSelf is tested here; the
// callers have checked the ancestors. A component woken earlier gets OnEnable without a second
// Awake.
void World::Activate(GameObject& object) {
  if (!object.m_activeSelf || !object.m_live || object.m_destroyPending) return;
  {
    const StackedCopy<Component> components(m_componentStack, object.m_components);
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i];
      if (!object.ActiveInHierarchy()) return;  // an Awake or OnEnable switched it off again
      if (!c->m_awoken) {
        // Set before the call, so that a nested activation from inside Awake cannot run Awake
        // again.
        c->m_awoken = true;
        c->Awake();
      }
      // Awake may have disabled the component, enabled it through a nested call, or switched the
      // object off; each case must skip this enable.
      if (c->m_enabled && !c->m_live && object.ActiveInHierarchy()) EnableComponent(*c);
    }
  }
  // A handler may have moved a child to another parent since the copy was taken, hence the parent
  // test for each one.
  const StackedCopy<GameObject> children(m_objectStack, object.m_children);
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->m_parent == &object && object.ActiveInHierarchy()) Activate(*children[i]);
}

// Tasks are stopped for components that were not live as well. The m_live test spares those
// already off a second OnDisable.
void World::Deactivate(GameObject& object) {
  {
    const StackedCopy<Component> components(m_componentStack, object.m_components);
    for (size_t i = 0; i < components.size(); ++i) {
      if (components[i]->m_live) DisableComponent(*components[i]);
      m_services.tasks.StopAll(components[i]);
    }
  }
  const StackedCopy<GameObject> children(m_objectStack, object.m_children);
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->m_parent == &object) Deactivate(*children[i]);
}

// A component switched off and on before its Start is queued twice; RunStarts skips the second
// entry because m_started is set by then.
void World::EnableComponent(Component& c) {
  c.m_live = true;
  c.OnEnable();
  if (!c.m_started) m_startQueue.push_back(&c);
}

void World::DisableComponent(Component& c) {
  // Cleared before the handler, so that a nested Deactivate finds the component already off.
  c.m_live = false;
  c.OnDisable();
}

void World::Destroy(GameObject* object) {
  if (!object || object->m_destroyPending) return;
  object->m_destroyPending = true;
  if (!object->m_live) return;
  // The id is queued and not the pointer: if the object is gone by the flush, perhaps along with
  // its parent, FindById returns null and the entry is skipped.
  m_destroyQueue.push_back(object->m_id);
}

// The same component may be queued twice; ForgetComponent takes out the remaining entries before
// it is freed.
void World::Destroy(Component* component) {
  if (component) m_componentDestroyQueue.push_back(component);
}

// The flag is kept on the root, which is where IsPersistent and the scene calls look for it. The
// object must not be null.
void World::MarkPersistent(GameObject* object) { object->Root()->m_persistent = true; }

bool World::IsPersistent(const GameObject* object) const {
  const GameObject* o = object;
  while (o->m_parent) o = o->m_parent;
  return o->m_persistent;
}

// "Canvas/Menu/Play" looks for a root "Canvas" and asks it for "Menu/Play". When that fails, the
// next root of the same name is tried.
GameObject* World::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& root : m_roots) {
    if (root->m_name != head || root->m_destroyPending) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* World::FindById(uint64_t id) const {
  auto it = m_alive.find(id);
  return it == m_alive.end() ? nullptr : it->second;
}

// The pointer is compared and not followed, so it may be stale. Ids count up, so a new object at
// the same address does not pass for the old one.
bool World::IsAlive(const GameObject* object, uint64_t id) const {
  auto it = m_alive.find(id);
  return it != m_alive.end() && it->second == object;
}

// Both lists keep their room across frames, so that a respawn's Starts allocate nothing.
void World::RunStarts() {
  // Components enabled by a Start go to the other list and wait for the next call.
  m_starting.swap(m_startQueue);
  for (Component* c : m_starting) {
    if (!c->m_live || c->m_started) continue;
    c->m_started = true;
    c->Start();
  }
  m_starting.clear();
}

namespace {
template <class Fn>
void ForEachRunning(std::vector<Component*>& components, Fn fn) {
  // The size is read anew each turn, so components added by a handler are reached in the same
  // pass; the callers' m_started test still holds them back until their Start.
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i];
    if (c && c->IsActiveAndEnabled()) fn(*c);
  }
}
}  // namespace

void World::RunFixedUpdate() {
  ForEachRunning(m_components, [](Component& c) {
    if (c.m_started) c.FixedUpdate();
  });
}

void World::RunUpdate() {
  ForEachRunning(m_components, [](Component& c) {
    if (c.m_started) c.Update();
  });
}

void World::RunLateUpdate() {
  ForEachRunning(m_components, [](Component& c) {
    if (c.m_started) c.LateUpdate();
  });
}

// The list is a member so that ForgetComponent can blank entries while it is walked. A component
// started here may still be in m_startQueue, where RunStarts will pass over it.
void World::RunFrameOf(const GameObject& root) {
  m_frameOf.clear();
  root.GetComponentsInChildren(m_frameOf);
  for (Component* c : m_frameOf)
    if (c && c->m_live && !c->m_started) {
      c->m_started = true;
      c->Start();
    }
  ForEachRunning(m_frameOf, [](Component& c) {
    if (c.m_started) c.Update();
  });
  ForEachRunning(m_frameOf, [](Component& c) {
    if (c.m_started) c.LateUpdate();
  });
}

// The object must be in its parent's list or, without a parent, in m_roots: the search result is
// used as it is.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
  auto& siblings = object.m_parent ? object.m_parent->m_children : m_roots;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& p) { return p.get() == &object; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  return owned;
}

// Drops the uses of the component in tasks, events and the queues, and has to run before it is
// freed. Lists that may be being walked get a null in its place, not an erase.
void World::ForgetComponent(Component& c) {
  m_services.tasks.StopAll(&c);
  m_services.events.ForgetOwner(&c);
  auto it = std::find(m_components.begin(), m_components.end(), &c);
  if (it != m_components.end()) *it = nullptr;
  std::erase(m_startQueue, &c);
  std::erase(m_componentDestroyQueue, &c);
  std::replace(m_frameOf.begin(), m_frameOf.end(), &c, static_cast<Component*>(nullptr));
  m_componentsDirty = true;
}

// Works in separate passes: disable the tree, send OnDestroy, forget, then free. Each OnDestroy
// thus still finds the whole tree in memory.
void World::DestroyNow(GameObject& object) {
  if (object.m_live && object.ActiveInHierarchy()) Deactivate(object);
  std::vector<GameObject*> order;  // children first, as they were made last
  std::vector<GameObject*> stack{&object};
  // If A has children B and C, and B has D, the order comes out as A, C, B, D. Walked backwards it
  // is D, B, C, A, with each child ahead of its parent.
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (auto& child : o->m_children) stack.push_back(child.get());
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    for (auto& c : (*it)->m_components) {
      if (c->m_awoken) c->OnDestroy();
    }
  }
  for (GameObject* o : order) {
    for (auto& c : o->m_components) ForgetComponent(*c);
    o->m_live = false;
    m_alive.erase(o->m_id);
  }
  std::unique_ptr<GameObject> owned = Detach(object);
  owned.reset();
}

// Both loops run until their queue is empty, since an OnDestroy may queue more. A component queued
// while objects are being destroyed waits for the next flush, unless it goes with its object.
void World::FlushDestroyed() {
  while (!m_componentDestroyQueue.empty()) {
    Component* c = m_componentDestroyQueue.back();
    m_componentDestroyQueue.pop_back();
    GameObject& owner = c->gameObject();
    if (c->m_live) DisableComponent(*c);
    if (c->m_awoken) c->OnDestroy();
    ForgetComponent(*c);
    std::erase_if(owner.m_components, [c](const auto& p) { return p.get() == c; });
  }
  while (!m_destroyQueue.empty()) {
    std::vector<uint64_t> queue;
    queue.swap(m_destroyQueue);
    for (uint64_t id : queue)
      if (GameObject* o = FindById(id)) DestroyNow(*o);
  }
  if (m_componentsDirty) {
    std::erase(m_components, nullptr);
    m_componentsDirty = false;
  }
}

void World::DisableScene() {
  for (auto& root : m_roots)
    if (!root->m_persistent && root->m_live && root->ActiveInHierarchy()) Deactivate(*root);
}

void World::DestroyScene() {
  // Ids are gathered first because DestroyNow erases from m_roots, which would upset a walk over
  // it.
  std::vector<uint64_t> ids;
  for (auto& root : m_roots)
    if (!root->m_persistent) ids.push_back(root->m_id);
  for (uint64_t id : ids)
    if (GameObject* o = FindById(id)) DestroyNow(*o);
  FlushDestroyed();
}

// Everything is disabled before the first OnDestroy. Roots then go from the back of the list, and
// the loop also takes any that a handler adds meanwhile.
void World::DestroyAll() {
  for (auto& root : m_roots)
    if (root->m_live && root->ActiveInHierarchy()) Deactivate(*root);
  while (!m_roots.empty()) DestroyNow(*m_roots.back());
  FlushDestroyed();
}

}  // namespace sb

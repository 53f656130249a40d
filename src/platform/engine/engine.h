#pragma once
// The engine context: every facility of one running game, reached from any component
// through engine(). There is no global instance; tests make as many as they like.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/events/event_bus.h"
#include "platform/resources/resources.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"
#include "platform/task/task_scheduler.h"
#include "platform/time/time.h"

namespace sb {

class Engine {
 public:
  explicit Engine(std::filesystem::path assetsRoot);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return m_log; }
  Random& random() { return m_random; }
  Time& time() { return m_time; }
  EventBus& events() { return m_events; }
  TaskScheduler& tasks() { return m_tasks; }
  World& world() { return m_world; }
  ComponentRegistry& registry() { return m_registry; }
  Resources& resources() { return m_resources; }
  SceneManager& scenes() { return m_scenes; }
  ObjectPool& pool() { return m_pool; }
  // The store is opened by the application; tests may set one of their own.
  KeyValueStore& store();
  void SetStore(std::unique_ptr<KeyValueStore> store) { m_store = std::move(store); }
  bool HasStore() const { return m_store != nullptr; }

  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    m_systemIndex[typeid(T)] = system.get();
    m_systems.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* TryGet() const {
    auto it = m_systemIndex.find(typeid(T));
    return it == m_systemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  T& Get() const {
    if (T* s = TryGet<T>()) return *s;
    throw std::logic_error(std::string("engine facility not started: ") + typeid(T).name());
  }
  const std::vector<std::unique_ptr<System>>& Systems() const { return m_systems; }

  // One frame in the order of docs/engine.md, with the real time that passed.
  void Frame(double realDelta);
  // Quitting: singletons yield nothing from here on, everything is disabled and destroyed,
  // pending store writes are committed.
  void Quit();
  bool IsQuitting() const { return m_quitting; }
  void RequestQuit() { m_quitRequested = true; }
  bool QuitRequested() const { return m_quitRequested; }

  // A full-screen ad or service screen holds the game, as such a screen pauses a phone app:
  // held frames read input, run the facilities' FrameStart and draw, while no update,
  // physics step, timed task or animator runs and game time stands still.
  void SetHeld(bool held) { m_held = held; }
  bool Held() const { return m_held; }
  // Whether frames are drawn (on by default): a headless run draws only the frames it
  // screenshots, and an undrawn frame skips every facility's drawing hooks.
  void SetDrawing(bool drawing) { m_drawing = drawing; }
  bool Drawing() const { return m_drawing; }
  // The per-user data folder (the analytics file, the game service's records): the store's
  // folder unless set.
  std::filesystem::path DataFolder() const;
  void SetDataFolder(std::filesystem::path folder) { m_dataFolder = std::move(folder); }

 private:
  void Draw();
  void NotifySceneUnloaded();
  void HeldFrame(double realDelta);

  Log m_log;
  Random m_random;
  Time m_time;
  EventBus m_events;
  ComponentRegistry m_registry;
  Resources m_resources;
  std::unique_ptr<KeyValueStore> m_store;
  std::vector<std::unique_ptr<System>> m_systems;
  std::unordered_map<std::type_index, System*> m_systemIndex;
  TaskScheduler m_tasks{m_time};
  World m_world{SceneServices{*this, m_log, m_events, m_tasks, m_resources, m_registry}};
  SceneManager m_scenes{m_world};
  ObjectPool m_pool{m_world};
  bool m_quitting = false;
  bool m_quitRequested = false;
  bool m_held = false;
  bool m_drawing = true;
  std::filesystem::path m_dataFolder;
};

// A template's copy in this engine's world, at once woken and enabled (scene_builder.h).
inline GameObject* Instantiate(Engine& engine, const ObjectTemplate& tmpl, Vec3 position, float rotation,
                               GameObject* parent = nullptr) {
  return Instantiate(engine.world(), tmpl, position, rotation, parent);
}

}  // namespace sb

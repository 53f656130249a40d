#pragma once
// What the scene layer uses of the running game. The engine hands these over when it makes
// the world; scene code never looks inside the engine itself, it only passes it on to
// components (Component::engine()) and scene loaders.
namespace sb {

class ComponentRegistry;
class Engine;
class EventBus;
class Log;
class Resources;
class TaskScheduler;

struct SceneServices {
  Engine& engine;
  Log& log;
  EventBus& events;
  TaskScheduler& tasks;
  Resources& resources;
  ComponentRegistry& registry;
};

}  // namespace sb

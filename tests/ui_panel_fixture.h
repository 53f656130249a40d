#pragma once
// A level as the game runs it, on a phone-sized headless screen, for the tests of its panels:
// every broadcast event noted with its frame, buttons pressed by scripted touches.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene/game_object.h"
#include "services_fixture.h"

namespace testing_support {

struct NotedEvent {
  int64_t frame;
  float timeScale;  // when it was broadcast
  std::string name;
  nlohmann::json args;
};

class PanelLevel {
 public:
  // `services` is a service script (docs/services.md): how the local ads behave.
  explicit PanelLevel(const std::string& scene = "Playground", double dt = 1.0 / 60,
                      const std::string& services = "{}");

  sb::Engine& engine() { return run.engine(); }
  sb::GameObject& Find(const std::string& path);
  template <class T>
  T& Get(const std::string& path) {
    T* component = Find(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + path);
    return *component;
  }
  // The sliding body of a panel of the canvas ("PanelPause" → "Canvas/PanelPause/Panel").
  sb::GameObject& Body(const std::string& panel) { return Find("Canvas/" + panel + "/Panel"); }
  bool Shown(const std::string& panel) { return Body(panel).activeSelf(); }

  void Frames(int count) { Frames(count, m_dt); }
  void Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) run->Frame(dt);
  }
  // A finger down on the widget's centre in the next frame and up in the frame after.
  void Press(const std::string& path);
  int Count(const std::string& event) const;
  std::vector<std::string> Names() const;
  void ForgetEvents() { events.clear(); }
  void SetLevel(int level);

  ServicesRun run;
  std::vector<NotedEvent> events;

 private:
  double m_dt;
};

}  // namespace testing_support

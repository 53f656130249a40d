#include "ui_panel_fixture.h"

#include <algorithm>
#include <sstream>

#include "game/core/common_state_game.h"
#include "platform/input/input.h"
#include "platform/input/touch_script.h"
#include "platform/engine/singleton.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

namespace testing_support {

PanelLevel::PanelLevel(const std::string& scene, double dt, const std::string& services)
    : run(services), m_dt(dt) {
  run->events().SetTrace([this](const std::string& name, nlohmann::json args) {
    events.push_back({run->time().FrameIndex(), run->time().TimeScale(), name, std::move(args)});
  });
  run->scenes().LoadSceneNow(scene);
  Frames(1);
  // A level comes out of black first; the cover takes the touches until it is off.
  const sb::Image& cover = Get<sb::Image>("Canvas/FadeImage");
  for (int i = 0; i < 300 && cover.enabled(); ++i) Frames(1);
}

// Paths start at a root of the scene or at one of the roots' children (the level's canvas sits
// under the object of the level's conductor).
sb::GameObject& PanelLevel::Find(const std::string& path) {
  if (sb::GameObject* found = run->world().Find(path)) return *found;
  for (auto& root : run->world().Roots())
    if (sb::GameObject* found = root->Find(path)) return *found;
  throw std::runtime_error("no object " + path);
}

void PanelLevel::Press(const std::string& path) {
  const sb::CanvasScaler scaler = run->Get<sb::CanvasSystem>().Scaler();
  const sb::Vec2 at = scaler.CanvasToScreen(sb::CanvasRectOf(Find(path), scaler).center);
  const int frame = static_cast<int>(run->time().FrameCount());
  std::istringstream in(TouchLine(frame, at, "began") + TouchLine(frame + 1, at, "ended"));
  run->Get<sb::Input>().UseScript(sb::TouchScript::Parse(in, "press " + path));
  Frames(2);
}

int PanelLevel::Count(const std::string& event) const {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const NotedEvent& e) { return e.name == event; }));
}

std::vector<std::string> PanelLevel::Names() const {
  std::vector<std::string> names;
  for (const NotedEvent& e : events) names.push_back(e.name);
  return names;
}

void PanelLevel::SetLevel(int level) { sb::Singleton<game::CommonStateGame>(engine())->CurrLevel = level; }

}  // namespace testing_support

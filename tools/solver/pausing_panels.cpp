#include "solver/pausing_panels.h"

#include "platform/app/engine.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/rect_transform.h"
#include "ui/frontend/panel_tutorial.h"
#include "ui/panel_check_point_video.h"
#include "ui/panel_collect_star.h"

namespace solver {

namespace {

// The panel of `T` that is up: its body "Panel" is switched on while it shows.
template <class T>
sb::GameObject* ShownPanel(sb::Engine& engine) {
  auto* panel = engine.world().FindComponent<T>();
  if (!panel) return nullptr;
  sb::GameObject* body = panel->gameObject().Find("Panel");
  return body && body->activeSelf() ? &panel->gameObject() : nullptr;
}

std::optional<PanelButton> ButtonOn(sb::Engine& engine, sb::GameObject* panel, const char* button) {
  if (!panel) return std::nullopt;
  sb::GameObject* object = panel->Find(button);
  if (!object) throw std::runtime_error(panel->Path() + " has no " + button);
  const sb::CanvasScaler scaler = engine.Get<sb::CanvasSystem>().Scaler();
  return PanelButton{object->Path(), scaler.CanvasToScreen(sb::CanvasRectOf(*object, scaler).center)};
}

}  // namespace

std::optional<PanelButton> PausingPanelButton(sb::Engine& engine, CheckpointChoice checkpoint) {
  if (auto button = ButtonOn(engine, ShownPanel<game::PanelTutorial>(engine), "Panel/ButtonBack")) return button;
  const char* offer = checkpoint == CheckpointChoice::Take ? "Panel/ButtonMove" : "Panel/ButtonBack";
  if (auto button = ButtonOn(engine, ShownPanel<game::PanelCheckPointVideo>(engine), offer)) return button;
  return ButtonOn(engine, ShownPanel<game::PanelCollectStar>(engine), "Panel/ButtonBack");
}

}  // namespace solver

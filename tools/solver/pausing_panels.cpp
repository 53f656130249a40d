#include "solver/pausing_panels.h"

#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/sdk/ad_card.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/rect_transform.h"
#include "game/ui/frontend/panel_tutorial.h"
#include "game/ui/panel_check_point_video.h"
#include "game/ui/panel_collect_star.h"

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

// The offer's video button presses nothing while no video is loaded (one watched a moment ago
// is loading again).
bool Pressable(const sb::GameObject& panel, const char* path) {
  const sb::GameObject* object = panel.Find(path);
  const auto* button = object ? object->GetComponent<sb::Button>() : nullptr;
  return button && button->IsInteractable();
}

// A card's bar: none on an interstitial.
bool BarFilled(const sb::GameObject& card) {
  const sb::GameObject* bar = card.Find("Card/Progress");
  const sb::GameObject* fill = card.Find("Card/Progress/Fill");
  if (!bar || !fill || !bar->activeSelf()) return true;
  const auto* whole = bar->GetComponent<sb::RectTransform>();
  const auto* played = fill->GetComponent<sb::RectTransform>();
  return whole && played && played->size.x >= whole->size.x;
}

}  // namespace

std::optional<PanelButton> PausingPanelButton(sb::Engine& engine, CheckpointChoice checkpoint) {
  if (auto button = ButtonOn(engine, ShownPanel<game::PanelTutorial>(engine), "Panel/ButtonBack")) return button;
  if (sb::GameObject* offer = ShownPanel<game::PanelCheckPointVideo>(engine))
    return ButtonOn(engine, offer,
                    checkpoint == CheckpointChoice::Take && Pressable(*offer, "Panel/ButtonMove") ? "Panel/ButtonMove"
                                                                                                  : "Panel/ButtonBack");
  return ButtonOn(engine, ShownPanel<game::PanelCollectStar>(engine), "Panel/ButtonBack");
}

std::optional<PanelButton> AdCardButton(sb::Engine& engine) {
  // The card is a root of the world, named as its template's root.
  sb::GameObject* card = engine.world().Find(std::filesystem::path(sb::AdCard::kTemplate).filename().string());
  if (!card) return std::nullopt;
  const sb::GameObject* close = card->Find("Close");
  if (!close || !close->activeSelf() || !BarFilled(*card)) return std::nullopt;
  return ButtonOn(engine, card, "Close");
}

}  // namespace solver

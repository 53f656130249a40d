#include "game/ui/frontend/back_key.h"

#include <array>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "game/ui/frontend/panel_quit.h"

namespace game {

namespace {

// Tried in this order: the skins panel closes by its exit (its back button is "previous
// ball"), the pause panel by resuming (its back button leaves for the menu), the others by
// their back button, a world page by its menu button. The answer buttons of a question (YES,
// No) are never pressed by the key.
constexpr std::array<const char*, 4> kCloseButtons = {"Panel/ButtonExit", "Panel/ButtonPlay", "Panel/ButtonBack",
                                                      "ButtonMenu"};

bool IsOpenPanel(const sb::GameObject& object) {
  if (const sb::GameObject* body = object.Find("Panel")) return body->ActiveInHierarchy();
  return object.Find("LevelButtons") && object.ActiveInHierarchy();
}

void FindTopPanel(sb::GameObject& object, sb::GameObject*& top) {
  if (!object.ActiveInHierarchy()) return;
  if (IsOpenPanel(object)) top = &object;
  for (const auto& child : object.Children()) FindTopPanel(*child, top);
}

sb::Button* CloseButtonOf(const sb::GameObject& panel) {
  for (const char* path : kCloseButtons)
    if (const sb::GameObject* found = panel.Find(path))
      if (auto* button = found->GetComponent<sb::Button>(); button && button->IsInteractable()) return button;
  return nullptr;
}

}  // namespace

void BackKey::Update() {
  const sb::Input& input = engine().Get<sb::Input>();
  if (input.GetKeyDown("Escape") || input.GetKeyDown("AC Back")) Back();
}

// A panel on top without a close button (the consent question) keeps the key: it is answered
// by its own buttons.
void BackKey::Back() {
  sb::GameObject* top = nullptr;
  for (const auto& root : engine().world().Roots()) FindTopPanel(*root, top);
  if (top) {
    if (sb::Button* close = CloseButtonOf(*top)) close->onClick.Invoke();
    return;
  }
  if (quitPanel) {
    quitPanel->ShowPanel();
  } else if (fallbackButton && fallbackButton->IsInteractable()) {
    fallbackButton->onClick.Invoke();
  }
}

}  // namespace game

#pragma once
// The back key (Escape on a desktop, the phone's back button): closes the panel on top by
// its close button; with no panel open it presses `fallbackButton` (a level's pause button)
// or opens `quitPanel` (the menu's question before quitting).
//
// A panel is an object with a "Panel" body, or a world page (an object with "LevelButtons");
// it is open while that body is active. The one on top is the last open one in the scene's
// order, as the canvas draws later objects over earlier ones.
#include "platform/scene/fields.h"
#include "platform/ui/button.h"
#include "game/ui/frontend/panel_quit.h"

namespace game {

class BackKey : public sb::Component {
 public:
  sb::Button* fallbackButton = nullptr;
  PanelQuit* quitPanel = nullptr;

  static void Fields(sb::FieldList<BackKey>& f) {
    f("fallbackButton", &BackKey::fallbackButton)("quitPanel", &BackKey::quitPanel);
  }

  void Back();

 protected:
  void Update() override;
};

}  // namespace game

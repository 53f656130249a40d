#pragma once
// The logo screen, the first scene of the game: sets up the shared sound manager, and goes on
// to the main menu when the logo animation calls go_to_main_menu at its end.
#include "platform/scene/component.h"

namespace game {

class LogoScript : public sb::Component {
 public:
  void go_to_main_menu();

 protected:
  void Awake() override;
};

}  // namespace game

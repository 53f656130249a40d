#pragma once
// Keeps its button as authored (not interactable) until sign-in to the game service has
// succeeded, asking every 2 seconds of game time, then makes it usable.
#include "platform/scene/component.h"

namespace sb {
class Button;
}

namespace game {

class SocialButtonCheckLoggin : public sb::Component {
 protected:
  void Start() override;

 private:
  bool SignedIn() const;
  sb::Task CheckLoggin();

  sb::Button* m_button = nullptr;
};

}  // namespace game

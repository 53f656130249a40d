#pragma once
// The screen after the last level: comes out of black with the menu music, and its back
// button fades to black and returns to the main menu.
#include "platform/scene/component.h"

namespace sb {
class Button;
}

namespace game {

class FadeImage;

class Congratulation : public sb::Component {
 protected:
  void Awake() override;
  void Start() override;

 private:
  FadeImage* m_fade_image = nullptr;
  sb::Button* m_button_back = nullptr;
};

}  // namespace game

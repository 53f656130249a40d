#pragma once
// Turns the text label on its object into a smoothed frames-per-second read-out, for checking
// performance on a device. It reads real frame time, so a paused game still shows its rate.
#include "platform/scene/component.h"

namespace sb {
class Text;
}

namespace game {

class FPS_Script : public sb::Component {
 public:
  float deltaTime = 0;  // smoothed frame time, seconds
  int fps = 0;          // the figure shown

 protected:
  void Start() override;
  void Update() override;

 private:
  sb::Text* m_text_fps = nullptr;
};

}  // namespace game

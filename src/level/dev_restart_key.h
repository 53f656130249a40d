#pragma once
// Development binding, until the level's panels exist: the R key broadcasts "Restart", as a
// replay button will, so the spawner brings the ball back. The level template carries it;
// take it out when the replay buttons are in.
#include "platform/scene/component.h"

namespace game {

class DevRestartKey : public sb::Component {
 protected:
  void Update() override;
};

}  // namespace game

#pragma once
// Holds a level's stars as its children and shows them again at every restart, all but the
// stars the star record keeps at the taken checkpoint.
#include "platform/scene/component.h"

namespace game {

class SpawnerStar : public sb::Component {
 public:
  void Restart();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game

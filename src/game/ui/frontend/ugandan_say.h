#pragma once
// A talking decoration: half a second after its object becomes active it says "Do you know?".
#include "platform/scene/component.h"

namespace game {

class UgandanSay : public sb::Component {
 protected:
  void OnEnable() override;

 private:
  sb::Task Say();
};

}  // namespace game

#pragma once
// A trigger area that ends every enemy ball entering it.
#include "platform/scene/component.h"

namespace game {

class DestroyerEnemyField : public sb::Component {
 public:
  void OnTriggerEnter2D(sb::Collider2D& other) override;
};

}  // namespace game

#pragma once
// Makes a trigger area deadly: the ball's solid collider entering it destroys the ball.
#include "platform/scene/component.h"

namespace game {

class Enemy : public sb::Component {
 public:
  void OnTriggerEnter2D(sb::Collider2D& other) override;
};

}  // namespace game

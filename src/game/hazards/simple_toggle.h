#pragma once
// A switch the ball rolls over: each pass flips its gate, clicks and changes its picture.
// Before the first frame and at every "Restart" the gate jumps to the authored start state.
#include <memory>

#include "game/hazards/gate.h"
#include "platform/render/sprite.h"
#include "platform/scene/fields.h"

namespace sb {
class SpriteRenderer;
}

namespace game {

class SimpleToggle : public sb::Component {
 public:
  std::shared_ptr<const sb::Sprite> m_sprite_on;   // the gate is open
  std::shared_ptr<const sb::Sprite> m_sprite_off;  // the gate is closed
  Gate* m_gate = nullptr;
  bool m_is_begin_lock = true;

  static void Fields(sb::FieldList<SimpleToggle>& f) {
    f("m_sprite_on", &SimpleToggle::m_sprite_on)("m_sprite_off", &SimpleToggle::m_sprite_off)(
        "m_gate", &SimpleToggle::m_gate)("m_is_begin_lock", &SimpleToggle::m_is_begin_lock);
  }

  void Restart();
  void update_render();
  void OnTriggerEnter2D(sb::Collider2D& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { Restart(); }

 private:
  sb::SpriteRenderer* m_sprite_renderer = nullptr;
};

}  // namespace game

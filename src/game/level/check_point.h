#pragma once
// A checkpoint: opened by watching a rewarded video, so it is offered only while a video is
// loaded (refreshed every 5 seconds). The ball entering an available one asks for the offer;
// once taken it is the restart place, and every other checkpoint is no longer available.
#include <memory>

#include "platform/render/sprite.h"
#include "platform/scene/enum_names.h"
#include "platform/scene/fields.h"
#include "platform/render/sprite.h"
#include "platform/scene/object_template.h"

namespace sb {
class SpriteRenderer;
}  // namespace sb

namespace game {

class CheckPoint : public sb::Component {
 public:
  enum class State { VIDEO_NOT_AVAILABLE = 0, VIDEO_IS_AVAILABLE = 1, CHEKPOINT_TAKE = 2 };
  static constexpr float kRefreshSeconds = 5;

  std::shared_ptr<const sb::Sprite> m_sprite_not_available;
  std::shared_ptr<const sb::Sprite> m_sprite_is_available;
  std::shared_ptr<const sb::Sprite> m_sprite_chekpoint_take;
  std::shared_ptr<const sb::ObjectTemplate> m_explosion;  // spawned when taken; none for no effect
  State m_state = State::VIDEO_NOT_AVAILABLE;
  sb::SpriteRenderer* m_sprite_renderer = nullptr;  // the child "Sprite"

  static void Fields(sb::FieldList<CheckPoint>& f) {
    f("m_sprite_not_available", &CheckPoint::m_sprite_not_available)(
        "m_sprite_is_available", &CheckPoint::m_sprite_is_available)(
        "m_sprite_chekpoint_take", &CheckPoint::m_sprite_chekpoint_take)("m_explosion", &CheckPoint::m_explosion);
  }

  // Makes this the taken checkpoint and tells the others, the spawner and the star record.
  void Take();
  // "CheckPoint": a checkpoint other than `ch` becomes not available.
  void CheckPointTake(CheckPoint* ch);
  void UpdateSprite(State st);

  void OnTriggerEnter2D(sb::Collider2D& other) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  sb::Task checkVideoAvailable();
  bool IsVideoLoaded() const;
};

}  // namespace game

template <>
struct sb::EnumNames<game::CheckPoint::State> {
  using S = game::CheckPoint::State;
  static constexpr std::pair<const char*, S> values[] = {{"VIDEO_NOT_AVAILABLE", S::VIDEO_NOT_AVAILABLE},
                                                         {"VIDEO_IS_AVAILABLE", S::VIDEO_IS_AVAILABLE},
                                                         {"CHEKPOINT_TAKE", S::CHEKPOINT_TAKE}};
};

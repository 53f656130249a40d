#pragma once
// The stars won in a level, inside the level complete panel's body: after a pause they appear
// one after another, each growing from a tenth of its size while it fades in, each with its
// own sound ("star_1" to "star_3"). A hide stops a show still running, and a show drops a
// hide still pending, so a quick replay never leaves a late star lit.
#include "platform/core/math.h"
#include "game/stars/star_counter.h"
#include "platform/scene/component.h"

namespace sb {
class Image;
}

namespace game {

class PanelStar : public sb::Component, public StarCounter {
 public:
  static constexpr float kStarDuration = 0.5f;

  // Shows `count` stars (at most three) after `pause_time` seconds; nothing when count < 1.
  void Show(int count, float pause_time) override;
  // Hides the three stars after `pause_time` seconds.
  void Hide(float pause_time) override;
  void setAlphaColorImage(const sb::Image& image, sb::Color& c_1, sb::Color& c_2, float a1, float a2) const;

 protected:
  void Awake() override;

 private:
  sb::Task ShowStar(int count, float pause_time);
  sb::Task HideStar(float pause_time);
  sb::Image* Star(int k) const;
  void SetStarsEnabled(bool on);

  sb::Image* m_img_star_1 = nullptr;
  sb::Image* m_img_star_2 = nullptr;
  sb::Image* m_img_star_3 = nullptr;
};

}  // namespace game

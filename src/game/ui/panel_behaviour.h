#pragma once
// How every full-screen panel shows and hides: its "Fade" background fades in or out over
// 0.5 s while its "Panel" body slides between an off-screen spot and the centre over 0.5 s.
// A panel class holds one PanelBehaviour made with its row of the panel table (docs/panels.md);
// the tasks run on the panel's own component under the names ShowFade, HideFade and MovePanel.
#include <functional>
#include <initializer_list>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace sb {
class Button;
class Image;
class Time;
}  // namespace sb

namespace game {

// The end-of-move notice of a panel; may be empty.
using PanelCallback = std::function<void()>;

// Which frame time a panel's tasks add: the pausing panels animate while the game stands still.
enum class PanelTime { Scaled, Unscaled };
// What the fades switch on and off: the background image alone, or its whole "Fade" object.
enum class PanelFade { Image, Object };

// The background's alpha while the pause, game over and level complete panels are shown.
inline constexpr float kPanelDimAlpha = 0.9f;

void SetInteractable(std::initializer_list<sb::Button*> buttons, bool on);

// One step of a task of this kind: returns the frame time to add.
float PanelFrameTime(const sb::Time& time, PanelTime clock);

// Runs `apply(t)` once a frame with t = elapsed / duration clamped to [0, 1], the first step
// inside the call that starts the task; `finish()` runs in the step after t reached 1.
template <class Apply, class Finish>
sb::Task Interpolate(const sb::Time& time, PanelTime clock, float duration, Apply apply, Finish finish) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += PanelFrameTime(time, clock);
    apply(sb::Clamp01(elapsed / duration));
    co_await sb::NextFrame();
  }
  finish();
}

class PanelBehaviour {
 public:
  static constexpr float kDuration = 0.5f;

  PanelBehaviour(sb::Component& owner, PanelTime time, PanelFade fade) : m_owner(owner), m_time(time), m_fade(fade) {}

  // Task ShowFade: the background from alpha 0 to `alpha`, in its own colour.
  void ShowFade(sb::Image& image, float alpha) const;
  // Task HideFade: the background from `start_alpha` to 0, then switched off.
  void HideFade(sb::Image& image, float start_alpha) const;
  // Task MovePanel: `panel`'s local position from `pos_start` to `pos_move`, then `callback`.
  void MovePanel(sb::GameObject& panel, sb::Vec3 pos_start, sb::Vec3 pos_move, PanelCallback callback) const;

  // The show sequence: the slide and fades still running stop, the background fades in, the
  // body is switched on and slides in from `enters_from` to the centre.
  void Show(sb::GameObject& panel, sb::Image& image, sb::Vec3 enters_from, float alpha) const;
  // The hide sequence: the slide and fades still running stop, the background fades out, the
  // body slides from the centre (wherever it is) to `leaves_to` and is switched off when it
  // arrives.
  void Hide(sb::GameObject& panel, sb::Image& image, sb::Vec3 leaves_to, float start_alpha) const;
  // The state of a panel when its scene starts: body and background switched off.
  void Conceal(sb::GameObject& panel, sb::Image& image) const;

  PanelTime time() const { return m_time; }

 private:
  void SwitchFade(sb::Image& image, bool on) const;
  void StopSlideAndFades() const;

  sb::Component& m_owner;
  PanelTime m_time;
  PanelFade m_fade;
};

}  // namespace game

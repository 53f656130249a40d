#pragma once
// The screen fader: a full-screen image that brings a scene out of black after it loads and
// takes it to black before the next one, each over 1 second of scaled time, then calls the
// notice it was given. Only one fade runs at a time: each SetFade ends the one before it,
// without its notice.
#include <functional>

#include "game/level/level_screens.h"
#include "platform/scene/component.h"

namespace sb {
class Image;
}

namespace game {

class FadeImage : public sb::Component, public ScreenFader {
 public:
  static constexpr float kDuration = 1;

  // Covers the screen fully, at once.
  void Black() override;
  // true covers the screen (task ShowImage), false uncovers it (task HideImage).
  void SetFade(bool value) override;
  void SetFade(bool value, CallBack c) override;
  float AlphaFade() const { return m_alpha_fade; }
  void AlphaFade(float value);

 protected:
  void Awake() override;

 private:
  void StartFade(bool value);
  void EndFade(bool covered);

  sb::Image* m_image = nullptr;
  CallBack m_callback;
  float m_alpha_fade = 1;
};

}  // namespace game

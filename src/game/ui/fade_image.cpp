/*
 * Fades one image's alpha with a timed task. Both SetFade forms set or clear the stored notice and
 * then share StartFade, whose task ends in EndFade; there the image is switched off if the screen
 * was uncovered, and the notice is called.
 */
#include "game/ui/fade_image.h"

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "game/core/authoring_check.h"
#include "game/ui/panel_behaviour.h"

namespace game {

void FadeImage::Awake() {
  m_image = GetComponent<sb::Image>();
  if (!m_image) FailAuthoring(*this, "needs an Image on its own object");
  m_image->SetEnabled(false);
}

void FadeImage::Black() {
  m_image->SetEnabled(true);
  sb::Color c = m_image->color;
  c.a = 1;
  m_image->SetColor(c);
}

void FadeImage::SetFade(bool value) {
  // Clears the notice of an earlier fade, which would otherwise run at the end of this one.
  m_callback = nullptr;
  StartFade(value);
}

void FadeImage::SetFade(bool value, CallBack c) {
  m_callback = std::move(c);
  StartFade(value);
}

void FadeImage::AlphaFade(float value) { m_alpha_fade = sb::Clamp01(value); }

void FadeImage::StartFade(bool value) {
  StopAllTasks();
  m_image->SetEnabled(true);
  sb::Color from = m_image->color;
  sb::Color to = from;
  // The start alpha is fixed, not read from the image: with m_alpha_fade 0.8, covering runs 0 to
  // 0.8 and uncovering 0.8 to 0, even when it interrupts another fade.
  from.a = value ? 0 : m_alpha_fade;
  to.a = value ? m_alpha_fade : 0;
  sb::Image* image = m_image;
  StartTask(value ? "ShowImage" : "HideImage",
            Interpolate(
                engine().time(), PanelTime::Scaled, kDuration,
                [image, from, to](float t) { image->SetColor(sb::Color::Lerp(from, to, t)); },
                [this, value] { EndFade(value); }));
}

// The uncovered screen lets touches through again before the notice runs.
void FadeImage::EndFade(bool covered) {
  if (!covered) m_image->SetEnabled(false);
  // A copy, since the notice may start the next fade and so replace m_callback.
  CallBack notice = m_callback;
  if (notice) notice();
}

}  // namespace game

#include "game/ui/panel_star.h"

#include "game/audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"
#include "platform/ui/image.h"
#include "game/core/panel_children.h"

namespace game {

namespace {

constexpr const char* kStarSounds[] = {"star_1", "star_2", "star_3"};
constexpr sb::Vec3 kScaleStart{0.1f, 0.1f, 1};
constexpr sb::Vec3 kScaleEnd{1, 1, 1};

}  // namespace

void PanelStar::Awake() {
  m_img_star_1 = &RequireChild<sb::Image>(*this, "Panel/Star1", "Image");
  m_img_star_2 = &RequireChild<sb::Image>(*this, "Panel/Star2", "Image");
  m_img_star_3 = &RequireChild<sb::Image>(*this, "Panel/Star3", "Image");
  SetStarsEnabled(false);
}

void PanelStar::SetStarsEnabled(bool on) {
  for (int k = 1; k <= 3; ++k) Star(k)->SetEnabled(on);
}

sb::Image* PanelStar::Star(int k) const {
  return k == 1 ? m_img_star_1 : (k == 2 ? m_img_star_2 : m_img_star_3);
}

// Show and hide cancel each other, so only the latest request decides what is lit. A show
// that takes over from a pending hide does its hiding at once: no star of the earlier show
// stays lit beside the new ones.
void PanelStar::Show(int count, float pause_time) {
  if (count < 1) return;
  StopTask("HideStar");
  StopTask("ShowStar");
  SetStarsEnabled(false);
  StartTask("ShowStar", ShowStar(count, pause_time));
}

void PanelStar::Hide(float pause_time) {
  StopTask("ShowStar");
  StopTask("HideStar");
  StartTask("HideStar", HideStar(pause_time));
}

void PanelStar::setAlphaColorImage(const sb::Image& image, sb::Color& c_1, sb::Color& c_2, float a1, float a2) const {
  c_1 = image.color;
  c_1.a = a1;
  c_2 = image.color;
  c_2.a = a2;
}

sb::Task PanelStar::ShowStar(int count, float pause_time) {
  co_await sb::WaitSeconds(pause_time);
  for (int k = 1; k <= count && k <= 3; ++k) {
    sb::Image* star = Star(k);
    star->SetEnabled(true);
    sb::Color c_1, c_2;
    setAlphaColorImage(*star, c_1, c_2, 0, 1);
    float elapsed = 0;
    if (SoundManager* sound = sb::Singleton<SoundManager>(engine())) sound->PlaySound(kStarSounds[k - 1], 1);
    // The next star begins in the step that finds this one done.
    while (elapsed < kStarDuration) {
      elapsed += engine().time().DeltaTime();
      const float t = sb::Clamp01(elapsed / kStarDuration);
      star->SetColor(sb::Color::Lerp(c_1, c_2, t));
      star->gameObject().SetLocalScale(sb::Vec3::Lerp(kScaleStart, kScaleEnd, t));
      co_await sb::NextFrame();
    }
  }
}

sb::Task PanelStar::HideStar(float pause_time) {
  co_await sb::WaitSeconds(pause_time);
  SetStarsEnabled(false);
}

}  // namespace game

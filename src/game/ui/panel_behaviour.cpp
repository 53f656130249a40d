/*
 * Animates panels with named tasks that run on the owning component. Show and Hide first stop
 * those tasks, then start a fade and a slide side by side; both use the same clock and duration,
 * so they finish together. The end of a hide is what switches things off, which is why a new show
 * has to cancel it.
 */
#include "game/ui/panel_behaviour.h"

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

namespace {

sb::Color WithAlpha(sb::Color c, float alpha) {
  c.a = alpha;
  return c;
}

}  // namespace

void SetInteractable(std::initializer_list<sb::Button*> buttons, bool on) {
  for (sb::Button* button : buttons) button->interactable = on;
}

float PanelFrameTime(const sb::Time& time, PanelTime clock) {
  // At time scale 0 the scaled delta is 0, so a task on that clock would stand still until the
  // scale is raised.
  return clock == PanelTime::Unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
}

void PanelBehaviour::SwitchFade(sb::Image& image, bool on) const {
  // In Object mode the object goes on before its image and off after it; in Image mode the
  // object's active state is left alone.
  if (on && m_fade == PanelFade::Object) image.gameObject().SetActive(true);
  image.SetEnabled(on);
  if (!on && m_fade == PanelFade::Object) image.gameObject().SetActive(false);
}

void PanelBehaviour::ShowFade(sb::Image& image, float alpha) const {
  SwitchFade(image, true);
  // The fade starts from alpha 0 even when it interrupts a hide. With a target of 0.9 and a first
  // frame of 0.05 s, t is 0.1 and the alpha 0.09.
  const sb::Color from = WithAlpha(image.color, 0);
  const sb::Color to = WithAlpha(image.color, alpha);
  sb::Image* target = &image;
  m_owner.StartTask("ShowFade", Interpolate(
                                    m_owner.engine().time(), m_time, kDuration,
                                    [target, from, to](float t) { target->SetColor(sb::Color::Lerp(from, to, t)); },
                                    [] {}));
}

void PanelBehaviour::HideFade(sb::Image& image, float start_alpha) const {
  image.SetEnabled(true);
  const sb::Color from = WithAlpha(image.color, start_alpha);
  const sb::Color to = WithAlpha(image.color, 0);
  // The step function outlives this call, so it holds the colours by copy and the image by
  // address; the image must last as long as the task.
  sb::Image* target = &image;
  const PanelBehaviour* self = this;
  m_owner.StartTask("HideFade", Interpolate(
                                    m_owner.engine().time(), m_time, kDuration,
                                    [target, from, to](float t) { target->SetColor(sb::Color::Lerp(from, to, t)); },
                                    [self, target] { self->SwitchFade(*target, false); }));
}

void PanelBehaviour::MovePanel(sb::GameObject& panel, sb::Vec3 pos_start, sb::Vec3 pos_move,
                               PanelCallback callback) const {
  sb::GameObject* body = &panel;
  m_owner.StartTask("MovePanel", Interpolate(
                                     m_owner.engine().time(), m_time, kDuration,
                                     [body, pos_start, pos_move](float t) {
                                       body->SetLocalPosition(sb::Vec3::Lerp(pos_start, pos_move, t));
                                     },
                                     [callback = std::move(callback)] {
                                       // Show passes nullptr here, and calling an empty
                                       // std::function would throw.
                                       if (callback) callback();
                                     }));
}

// A show or hide stops the one still running: a hide's end would otherwise switch off the
// body of a panel shown again while it slid out.
void PanelBehaviour::StopSlideAndFades() const {
  // These names must match the ones given to StartTask above, or an old task would keep running
  // beside the new one.
  for (const char* task : {"ShowFade", "HideFade", "MovePanel"}) m_owner.StopTask(task);
}

void PanelBehaviour::Show(sb::GameObject& panel, sb::Image& image, sb::Vec3 enters_from, float alpha) const {
  StopSlideAndFades();
  ShowFade(image, alpha);
  panel.SetActive(true);
  // The first step runs inside this call: entering from x = 2000 with a 0.05 s frame, the body
  // already stands at 1800.
  MovePanel(panel, enters_from, {0, 0, 0}, nullptr);
}

void PanelBehaviour::Hide(sb::GameObject& panel, sb::Image& image, sb::Vec3 leaves_to, float start_alpha) const {
  StopSlideAndFades();
  HideFade(image, start_alpha);
  sb::GameObject* body = &panel;
  // The body stays active until it arrives, so activeSelf remains true for the whole slide out.
  MovePanel(panel, {0, 0, 0}, leaves_to, [body] { body->SetActive(false); });
}

void PanelBehaviour::Conceal(sb::GameObject& panel, sb::Image& image) const {
  panel.SetActive(false);
  SwitchFade(image, false);
}

}  // namespace game

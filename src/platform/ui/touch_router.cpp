/*
 * Follows each finger that goes down on a widget until it lifts, and turns a down and up on the
 * same selectable into OnPress. A press is recorded even without a selectable to press, since
 * Holds must still keep that finger from the world. Route expects to run once a frame, as lifted
 * presses last until its next call.
 */
#include "platform/ui/touch_router.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace sb {

namespace {
// Climbs from the graphic that was hit, so a label inside a button presses the button; the
// canvas's own object is the last one looked at.
Selectable* SelectableOf(const Graphic& graphic) {
  for (const GameObject* o = &graphic.gameObject(); o; o = o->Parent()) {
    for (Selectable* s : o->GetComponents<Selectable>())
      if (s->IsActiveAndEnabled()) return s;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}
}  // namespace

TouchRouter::Press* TouchRouter::Find(int fingerId) {
  for (Press& p : m_presses)
    if (p.fingerId == fingerId) return &p;
  return nullptr;
}

bool TouchRouter::Holds(int fingerId) const {
  return std::any_of(m_presses.begin(), m_presses.end(), [fingerId](const Press& p) { return p.fingerId == fingerId; });
}

void TouchRouter::Forget(const Selectable* selectable) {
  // The press itself stays with no target, so the finger still counts as the canvas's until it
  // lifts.
  for (Press& p : m_presses)
    if (p.target == selectable) p.target = nullptr;
}

Selectable* TouchRouter::SelectableAt(Vec2 screen) const {
  const Graphic* hit = m_canvases.Raycast(screen);
  return hit ? SelectableOf(*hit) : nullptr;
}

void TouchRouter::Route(const std::vector<Touch>& touches) {
  // Presses lifted in the previous call go now, which let Holds stay true through the frame they
  // ended in.
  std::erase_if(m_presses, [](const Press& p) { return p.lifted; });
  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      Begin(touch);
      continue;
    }
    Press* press = Find(touch.fingerId);
    // This finger did not go down on a widget, so sliding onto one later does nothing.
    if (!press) continue;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
      Lift(*press, touch);
    else if (press->target)
      press->target->m_held = SelectableAt(touch.position) == press->target;
  }
}

void TouchRouter::Begin(const Touch& touch) {
  const Graphic* hit = m_canvases.Raycast(touch.position);
  if (!hit) return;
  Selectable* target = SelectableOf(*hit);
  // A widget that is not interactable still absorbs the touch, but enabling it before the finger
  // lifts gives no press.
  if (target && !target->IsInteractable()) target = nullptr;
  if (target) target->m_held = true;
  m_presses.push_back({touch.fingerId, target, false});
}

void TouchRouter::Lift(Press& press, const Touch& touch) {
  press.lifted = true;
  Selectable* target = press.target;
  if (!target) return;
  target->m_held = false;
  // A cancelled touch ends the hold without a press. Interactability is checked again because it
  // may have changed since the finger went down.
  if (touch.phase == TouchPhase::Ended && target->IsInteractable() && SelectableAt(touch.position) == target)
    target->OnPress();
}

}  // namespace sb

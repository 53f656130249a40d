/*
 * Turns raw down, move and up events into one touch per pointer and frame. Apply and CancelAll
 * only record state; BuildFrame reports it, drops pointers whose end was shown and resets the
 * pressed and released flags, so it should run once per frame.
 */
#include "platform/input/pointer_tracker.h"

#include <algorithm>

namespace sb {

PointerTracker::Pointer* PointerTracker::FindDown(const PointerSource& source) {
  // A pointer that is ending no longer matches, so a new press from the same source gets its own
  // entry.
  for (Pointer& p : m_pointers)
    if (p.source == source && !p.ending) return &p;
  return nullptr;
}

// The lowest id not in use: with 0 and 2 taken it gives 1. Ending pointers hold theirs until their
// last touch is reported.
int PointerTracker::FreeId() const {
  int id = 0;
  while (std::any_of(m_pointers.begin(), m_pointers.end(), [id](const Pointer& p) { return p.id == id; })) ++id;
  return id;
}

void PointerTracker::End(Pointer& pointer, TouchPhase phase) {
  pointer.ending = phase;
  if (pointer.id == 0) m_primaryReleased = true;
}

void PointerTracker::Press(const PointerEvent& event) {
  Pointer down;
  down.source = event.source;
  down.id = FreeId();
  down.downPosition = down.position = event.position;
  if (down.id == 0) m_primaryPressed = true;
  m_pointers.push_back(down);
}

void PointerTracker::Apply(const PointerEvent& event) {
  Pointer* pointer = FindDown(event.source);
  switch (event.action) {
    case PointerAction::Down:
      if (!pointer) Press(event);  // a finger already down is not pressed again
      return;
    case PointerAction::Move:
      if (pointer) pointer->position = event.position;
      return;
    case PointerAction::Up:
      // An up without a matching down, as after CancelAll, is ignored.
      if (!pointer) return;
      pointer->position = event.position;
      End(*pointer, TouchPhase::Ended);
      return;
  }
}

void PointerTracker::CancelAll() {
  for (Pointer& p : m_pointers)
    if (!p.ending) End(p, TouchPhase::Canceled);
}

// Began is shown first, even if the pointer has already moved or lifted. Press at (10,10), move to
// (14,10) and lift before one frame: that frame shows Began at (10,10), the next Ended at (14,10)
// with delta (4,0).
Touch PointerTracker::NextTouch(Pointer& p) {
  if (!p.beganShown) {
    p.beganShown = true;
    p.reported = p.downPosition;
    return Touch{p.id, p.downPosition, {}, TouchPhase::Began};
  }
  Touch touch{p.id, p.position, p.position - p.reported, TouchPhase::Stationary};
  p.reported = p.position;
  if (p.ending) {
    touch.phase = *p.ending;
    p.endShown = true;
  } else if (touch.deltaPosition != Vec2{}) {
    touch.phase = TouchPhase::Moved;
  }
  return touch;
}

void PointerTracker::BuildFrame(TouchFrame& out) {
  out.touches.clear();
  for (Pointer& p : m_pointers) out.touches.push_back(NextTouch(p));
  std::erase_if(m_pointers, [](const Pointer& p) { return p.endShown; });
  out.primaryPressed = m_primaryPressed;
  out.primaryReleased = m_primaryReleased;
  m_primaryPressed = m_primaryReleased = false;
}

}  // namespace sb

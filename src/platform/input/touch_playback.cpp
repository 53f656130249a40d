/*
 * Merges the scripted touches of a frame with the fingers still held from earlier frames. Step
 * reports the held fingers first through Continue, presses new ones through Begin and drops the
 * lifted ones last. m_held carries the state from call to call, so Play must be given the frames
 * in rising order without skipping scripted ones. The constructor runs the same steps over the
 * whole script to raise its errors early.
 */
#include "platform/input/touch_playback.h"

#include <algorithm>
#include <string>

#include "platform/scene/data_error.h"

namespace sb {

namespace {
const ScriptedTouch* FindFinger(const std::vector<ScriptedTouch>* given, int id) {
  if (!given) return nullptr;
  for (const ScriptedTouch& t : *given)
    if (t.id == id) return &t;
  return nullptr;
}

bool Lifts(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

TouchPlayback::TouchPlayback(TouchScript script) : m_script(std::move(script)) {
  TouchFrame scratch;
  // Stepping just the frames the script mentions is enough, as a frame without lines changes no
  // held finger.
  for (auto& [frame, given] : m_script.Frames()) {
    CheckDistinctFingers(given, frame);
    Step(&given, scratch);
  }
  // Fingers the script leaves down are still held here; kept, they would make their own "began"
  // fail in play.
  m_held.clear();
}

void TouchPlayback::Play(int64_t frame, TouchFrame& out) {
  auto it = m_script.Frames().find(frame);
  Step(it == m_script.Frames().end() ? nullptr : &it->second, out);
}

void TouchPlayback::Step(const std::vector<ScriptedTouch>* given, TouchFrame& out) {
  out.touches.clear();
  out.primaryPressed = out.primaryReleased = false;
  for (Held& held : m_held) Continue(held, FindFinger(given, held.id), out);
  if (given)
    for (const ScriptedTouch& t : *given)
      if (std::none_of(m_held.begin(), m_held.end(), [&t](const Held& h) { return h.id == t.id; })) Begin(t, out);
  // This has to come last: were a lifted finger dropped sooner, its own "ended" line would find it
  // not held and reach Begin, which throws.
  std::erase_if(m_held, [](const Held& h) { return h.lifted; });
}

void TouchPlayback::Continue(Held& held, const ScriptedTouch* given, TouchFrame& out) const {
  Touch touch{held.id, held.position, {}, TouchPhase::Stationary};
  if (given) {
    if (given->phase == TouchPhase::Began)
      Fail(given->line, "finger " + std::to_string(held.id) + " begins while it is still down (it began on line " +
                            std::to_string(held.beganLine) + ")");
    // The delta needs the old held.position, so it is taken before the update: held at (10, 10)
    // and given at (13, 14), it is (3, 4).
    touch = Touch{held.id, given->position, given->position - held.position, given->phase};
    held.position = given->position;
    held.lifted = Lifts(given->phase);
    if (held.lifted && held.id == 0) out.primaryReleased = true;
  }
  out.touches.push_back(touch);
}

void TouchPlayback::Begin(const ScriptedTouch& given, TouchFrame& out) {
  if (given.phase != TouchPhase::Began)
    Fail(given.line, "finger " + std::to_string(given.id) + " is " + EnumName(given.phase) +
                         " but it is not down; a touch starts with \"began\"");
  m_held.push_back({given.id, given.position, given.line});
  out.touches.push_back({given.id, given.position, {}, TouchPhase::Began});
  if (given.id == 0) out.primaryPressed = true;
}

// FindFinger returns the first match, so a second line for the same finger would be ignored
// without this check.
void TouchPlayback::CheckDistinctFingers(const std::vector<ScriptedTouch>& given, int64_t frame) const {
  for (size_t i = 0; i < given.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (given[i].id == given[j].id)
        Fail(given[i].line, "finger " + std::to_string(given[i].id) + " is given twice in frame " +
                                std::to_string(frame) + " (also by line " + std::to_string(given[j].line) + ")");
}

void TouchPlayback::Fail(int line, const std::string& message) const {
  throw DataError(m_script.File(), "line " + std::to_string(line), message);
}

}  // namespace sb

/*
 * Runs one controller state at a time. Each Advance takes at most one triggered transition, moves
 * the state's time on, fires the events passed, writes the pose to the bound objects, and last
 * checks for a transition at the clip's end. Every change of state goes through Enter, which
 * resets the time and looks up the new clip's targets. Event calls can re-enter this class through
 * Play or a disable, so the code after them checks whether the state it was working on still
 * stands.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/engine/engine.h"
#include "platform/render/look_targets.h"

namespace sb {

namespace {
// Frame times summed in floats fall a hair short: ten steps of 0.02 s must reach a key at 0.2.
constexpr float kTimeEpsilon = 1e-5f;

// Returns the first match in component order, or null; the cast is dynamic because the interface
// need not derive from Component.
template <class Interface>
Interface* FindInterface(GameObject& object) {
  for (auto& c : object.Components())
    if (auto* found = dynamic_cast<Interface*>(c.get())) return found;
  return nullptr;
}

// The key or pair of keys around t; `mix` 0 gives `a`, 1 gives `b`.
struct KeySpan {
  const Keyframe* a;
  const Keyframe* b;
  float mix;
};
// Needs at least one key. Before the first key or after the last, that key's value holds.
KeySpan Locate(const Track& track, float t) {
  const auto& keys = track.keys;
  // The first key not yet reached; a key within a hair of t counts as reached.
  auto next = std::upper_bound(keys.begin(), keys.end(), t + kTimeEpsilon,
                               [](float v, const Keyframe& k) { return v < k.time; });
  if (next == keys.begin()) return {&keys.front(), &keys.front(), 0};
  if (next == keys.end()) return {&keys.back(), &keys.back(), 0};
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // The divisor is positive because b lies beyond t and a does not. With keys at 0.2 and 0.6, t =
  // 0.3 gives 0.25. The clamp catches a t a hair before a, which would give a negative mix.
  float mix = track.interpolation == Interpolation::Step ? 0.f : Clamp01((t - a.time) / (b.time - a.time));
  return {&a, &b, mix};
}
}  // namespace

void Animator::Awake() { m_setTriggers.reserve(4); }

void Animator::OnEnable() {
  m_setTriggers.clear();
  if (controller) Enter(controller->defaultState);
  engine().Get<AnimationSystem>().Add(this);
}

void Animator::OnDisable() { engine().Get<AnimationSystem>().Remove(this); }

void Animator::SetTrigger(int32_t hash) {
  if (!controller || !controller->HasTrigger(hash)) {
    engine().log().Error("Animator on " + gameObject().Path() + ": no trigger with hash " + std::to_string(hash) +
                         (controller ? " in " + controller->file : " (no controller)"));
    return;
  }
  // Setting a trigger twice before it is taken still causes one transition.
  if (std::find(m_setTriggers.begin(), m_setTriggers.end(), hash) == m_setTriggers.end()) m_setTriggers.push_back(hash);
}

void Animator::ResetTrigger(int32_t hash) { std::erase(m_setTriggers, hash); }

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(m_setTriggers.begin(), m_setTriggers.end(), AnimatorHash(name)) != m_setTriggers.end();
}

void Animator::Play(int32_t stateHash) {
  int state = controller ? controller->FindState(stateHash) : -1;
  if (state < 0) {
    engine().log().Error("Animator on " + gameObject().Path() + ": no state with hash " + std::to_string(stateHash) +
                         (controller ? " in " + controller->file : " (no controller)"));
    return;
  }
  Enter(state);
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return m_state < 0 ? none : controller->states[static_cast<size_t>(m_state)].name;
}

// Without the state check, an empty name would match the empty string returned when no state is
// entered.
bool Animator::IsInState(std::string_view name) const { return m_state >= 0 && CurrentStateName() == name; }

const AnimationClip* Animator::CurrentClip() const {
  if (m_state < 0) return nullptr;
  int clip = controller->states[static_cast<size_t>(m_state)].clip;
  return clip < 0 ? nullptr : &controller->clips[static_cast<size_t>(clip)];
}

float Animator::NormalizedTime() const {
  const AnimationClip* clip = CurrentClip();
  // A state with no clip, or one of no length, reads as finished.
  if (!clip || clip->length <= 0) return 1;
  return m_time / clip->length;
}

// Entering the current state again is a full restart: its time 0 events become due once more.
void Animator::Enter(int state) {
  m_state = state;
  m_time = 0;
  m_fresh = true;
  ++m_entries;
  Bind();
}

void Animator::Advance(float dt) {
  if (!controller || m_state < 0) return;
  // Taken before time moves, so the new state already receives this frame's dt.
  TakeTriggeredTransition();
  const AnimatorState& state = controller->states[static_cast<size_t>(m_state)];
  const float from = m_time;
  // The two speeds multiply: dt 0.02 at speeds 2 and 0.5 adds 0.02 s. A negative product holds the
  // time still, as playback does not run backwards.
  m_time += std::max(0.f, dt * speed * state.speed);
  if (const AnimationClip* clip = CurrentClip()) {
    // Comparing entry counts rather than m_state also catches an event that plays the same state
    // again.
    const uint64_t entry = m_entries;
    FireEvents(from, m_time, m_fresh);
    // An event may have switched the state or switched this animator off.
    if (entry != m_entries || !IsActiveAndEnabled()) return;
    // Cleared only after the check above, so a state entered by an event keeps its own time 0
    // events due.
    m_fresh = false;
    ApplyPose(clip->loop ? std::fmod(m_time, clip->length) : std::min(m_time, clip->length));
  }
  TakeEndTransition();
}

bool Animator::TakeTriggeredTransition() {
  // The order of the state's transitions decides, not the order in which triggers were set. The
  // one taken is used up; other set triggers wait for a later Advance.
  for (const AnimatorTransition& t : controller->states[static_cast<size_t>(m_state)].transitions) {
    auto set = std::find(m_setTriggers.begin(), m_setTriggers.end(), t.trigger);
    if (t.trigger == 0 || set == m_setTriggers.end()) continue;
    m_setTriggers.erase(set);
    Enter(t.to);
    return true;
  }
  return false;
}

bool Animator::TakeEndTransition() {
  const AnimationClip* clip = CurrentClip();
  // A state without a clip counts as ended at once.
  if (clip && m_time + kTimeEpsilon < clip->length) return false;
  for (const AnimatorTransition& t : controller->states[static_cast<size_t>(m_state)].transitions)
    if (t.atEnd) {
      // Time past the clip's end is dropped, and the new state's first pose waits for the next
      // Advance.
      Enter(t.to);
      return true;
    }
  return false;
}

// Fires the events after `from` and up to `to`, with `from` itself included only on a fresh state,
// so an event on a frame boundary fires once.
void Animator::FireEvents(float from, float to, bool includeFrom) {
  const AnimationClip& clip = *CurrentClip();
  if (clip.events.empty()) return;
  const uint64_t entry = m_entries;
  const int firstPass = clip.loop ? static_cast<int>(std::floor(from / clip.length)) : 0;
  const int lastPass = clip.loop ? static_cast<int>(std::floor((to + kTimeEpsilon) / clip.length)) : 0;
  for (int pass = firstPass; pass <= lastPass; ++pass)
    for (const AnimationEvent& event : clip.events) {
      // For a looping clip of 1 s going from 0.9 to 1.1, passes 0 and 1 are searched: an event at
      // 0.95 fires in pass 0, and one at 0 fires as 1.0 in pass 1.
      const float at = static_cast<float>(pass) * clip.length + event.time;
      const bool passed = includeFrom ? at >= from : at > from + kTimeEpsilon;
      if (!passed || at > to + kTimeEpsilon) continue;
      if (AnimationEventsOf(engine()).Call(gameObject(), event.function) == 0)
        engine().log().Error("animation event " + event.function + " of " + controller->file + " clip " + clip.name +
                             ": no component on " + gameObject().Path() + " has it");
      if (entry != m_entries || !IsActiveAndEnabled()) return;
    }
}

// Targets are looked up once per state entry, so a child added later is not animated until a state
// is entered again.
void Animator::Bind() {
  m_bindings.clear();
  const AnimationClip* clip = CurrentClip();
  if (!clip) return;
  for (const Track& track : clip->tracks) {
    Binding b;
    b.object = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
    if (!b.object) {
      engine().log().Error("animation " + controller->file + " clip " + clip->name + ": no child \"" + track.path +
                           "\" under " + gameObject().Path());
    } else {
      b.color = FindInterface<ColorTarget>(*b.object);
      b.sprite = FindInterface<SpriteTarget>(*b.object);
    }
    // Pushed even when the child is missing, because ApplyPose pairs tracks and bindings by index.
    m_bindings.push_back(b);
  }
}

void Animator::ApplyPose(float clipTime) {
  const AnimationClip& clip = *CurrentClip();
  for (size_t i = 0; i < clip.tracks.size(); ++i)
    if (m_bindings[i].object) ApplyTrack(clip.tracks[i], m_bindings[i], clipTime);
}

void Animator::ApplyTrack(const Track& track, const Binding& binding, float clipTime) {
  KeySpan span = Locate(track, clipTime);
  auto value = [&](int i) { return Lerp(span.a->value[i], span.b->value[i], span.mix); };
  GameObject& object = *binding.object;
  switch (track.property) {
    case TrackProperty::Position: object.SetLocalPosition({value(0), value(1), value(2)}); break;
    case TrackProperty::Rotation: object.SetLocalRotation(value(0)); break;
    case TrackProperty::Scale: object.SetLocalScale({value(0), value(1), value(2)}); break;
    case TrackProperty::Color:
      if (binding.color) binding.color->SetColor({value(0), value(1), value(2), value(3)});
      break;
    case TrackProperty::Sprite:
      // Sprites cannot be blended, so the earlier key's sprite holds until the next key is
      // reached.
      if (binding.sprite) binding.sprite->SetSprite(span.a->sprite);
      break;
    case TrackProperty::Active: {
      // Reads the earlier key alone: between keys 0 and 1 the object stays off until the second is
      // reached.
      bool on = span.a->value[0] >= 0.5f;
      if (object.activeSelf() != on) object.SetActive(on);
      break;
    }
  }
}

}  // namespace sb

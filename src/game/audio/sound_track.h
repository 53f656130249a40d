#pragma once
// A self-managing playing sound: its own player for one clip, played once, for a total time
// or endlessly, optionally after a delay. It keeps its own clock in real time scaled by the
// pitch (the game's time scale does not stop it), tells its subscribers when it starts, when
// the clip wraps and when it ends, and removes itself when done.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace sb {
class AudioSource;
}

namespace game {

// Subscribers called in order of subscription; a subscriber is known by its owner.
template <class... Args>
class SoundEvent {
 public:
  void Add(const void* owner, std::function<void(Args...)> handler) { m_handlers.push_back({owner, std::move(handler)}); }
  void Remove(const void* owner) {
    std::erase_if(m_handlers, [owner](const Handler& h) { return h.owner == owner; });
  }
  bool Has(const void* owner) const {
    for (const Handler& h : m_handlers)
      if (h.owner == owner) return true;
    return false;
  }
  bool Empty() const { return m_handlers.empty(); }
  // A subscriber may subscribe or leave while it is called, so the call runs over a copy.
  void operator()(Args... args) const {
    const std::vector<Handler> handlers = m_handlers;
    for (const Handler& h : handlers) h.call(args...);
  }

 private:
  struct Handler {
    const void* owner;
    std::function<void(Args...)> call;
  };
  std::vector<Handler> m_handlers;
};

class SoundTrack;
using ProcessingSound = SoundEvent<SoundTrack&>;
using CompleteSound = SoundEvent<SoundTrack&, float>;       // time_offset
using DestroySound = SoundEvent<SoundTrack&, bool, float>;  // atEndOfSound, time_offset

class SoundTrack : public sb::Component {
 public:
  static constexpr float kEndless = std::numeric_limits<float>::infinity();

  // _loop_time: 0 plays the clip once, a positive value loops it for that much play time, a
  // negative one loops it endlessly. Without a clip, or with a clip of no length, nothing is
  // made and the result is null.
  static SoundTrack* PlaySound(sb::Engine& engine, std::shared_ptr<const sb::AudioClip> _clip, float _volume = 1,
                               float _pitch = 1, float _loop_time = 0, float _delay_time = 0);
  static SoundTrack* PlaySound(sb::GameObject& _target, std::shared_ptr<const sb::AudioClip> _clip, float _volume = 1,
                               float _pitch = 1, float _loop_time = 0, float _delay_time = 0);

  template <class List>
  static bool IsHandlerAttached(const List& list, const void* handler) {
    return list.Has(handler);
  }

  void InitTrack();
  void DestroyTrack() { destroyTrack(false); }
  void destroyTrack(bool atEndOfSound);
  void setTimePosition(float _time);

  sb::AudioSource* AudioSrc() const { return audioSrc; }
  float volume() const;
  void SetVolume(float value);
  float pitch() const;
  void SetPitch(float value);
  float time_position() const { return _time_position; }
  float playing_time() const { return _playing_time; }
  float life_time() const { return _life_time; }
  float loop_time() const { return _loop_time; }
  float delay_time() const { return _delay_time; }
  bool was_started() const { return _was_started; }
  float length() const { return _length; }
  double created_time() const { return startTime - _delay_time; }

  CompleteSound complete_action;
  ProcessingSound start_action;
  ProcessingSound processing;
  DestroySound destroy_action;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  double Now() const;
  void Begin(std::shared_ptr<const sb::AudioClip> clip, float volume, float pitch, float loopTime, float delayTime);
  void StartPlayer();
  void DelayedStart(SoundTrack& track);
  void WrapPosition();
  // Tells destroy_action once; false when the end was told before.
  bool TellEnd(bool atEndOfSound);

  bool ownGameobject = false;
  sb::AudioSource* audioSrc = nullptr;
  double _last_time_position = 0;
  float _time_position = 0;
  float _playing_time = 0;
  float _life_time = 0;
  float _loop_time = 0;
  float _delay_time = 0;
  bool _was_started = false;
  float _length = 0;
  double startTime = 0;
  bool destroyed = false;
};

}  // namespace game

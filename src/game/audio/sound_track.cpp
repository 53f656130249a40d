/*
 * Runs one clip from creation to removal. PlaySound checks the clip and adds the track to an
 * object, and Begin sets up the player and starts it or leaves that to DelayedStart. Update then
 * advances the clock, wraps the position and ends the track once its play time is used up or an
 * unlooped player has stopped. Every ending passes through TellEnd.
 */
#include "game/audio/sound_track.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace game {

namespace {

bool Playable(const std::shared_ptr<const sb::AudioClip>& clip) { return clip && clip->Length() > 0; }

// A remainder in [0, length), for positions before the clip's start too.
float Wrapped(float time, float length) {
  // fmod keeps the sign of time: for -0.5 in a clip of 2 it gives -0.5, and adding the length
  // gives 1.5.
  const float r = std::fmod(time, length);
  return r < 0 ? r + length : r;
}

}  // namespace

SoundTrack* SoundTrack::PlaySound(sb::Engine& engine, std::shared_ptr<const sb::AudioClip> _clip, float _volume,
                                  float _pitch, float _loop_time, float _delay_time) {
  // Tested before the object is made, so a refused clip leaves no empty object behind, and the
  // inner call, which repeats the test, does not return null here.
  if (!Playable(_clip)) return nullptr;
  sb::GameObject* object = engine.world().CreateObject("[~SOUND]" + _clip->name);
  SoundTrack* track = PlaySound(*object, std::move(_clip), _volume, _pitch, _loop_time, _delay_time);
  track->ownGameobject = true;
  return track;
}

SoundTrack* SoundTrack::PlaySound(sb::GameObject& _target, std::shared_ptr<const sb::AudioClip> _clip, float _volume,
                                  float _pitch, float _loop_time, float _delay_time) {
  if (!Playable(_clip)) return nullptr;
  auto* track = _target.AddComponent<SoundTrack>();
  track->Begin(std::move(_clip), _volume, _pitch, _loop_time, _delay_time);
  return track;
}

void SoundTrack::Begin(std::shared_ptr<const sb::AudioClip> clip, float volume, float pitch, float loopTime,
                       float delayTime) {
  audioSrc = gameObject().AddComponent<sb::AudioSource>();
  audioSrc->SetPlayOnAwake(false);
  _length = static_cast<float>(clip->Length());
  audioSrc->SetClip(std::move(clip));
  audioSrc->SetVolume(volume);
  audioSrc->SetPitch(pitch);
  _delay_time = delayTime;
  if (loopTime != 0) {
    audioSrc->SetLoop(true);
    _loop_time = loopTime < 0 ? kEndless : loopTime;
  } else {
    _loop_time = _length;
  }
  InitTrack();
  if (delayTime <= 0) {
    // start_action is not told on this path: the caller does not have the track yet, so nobody
    // could have subscribed.
    StartPlayer();
  } else {
    // InitTrack has just set startTime to now, so the delay must be added after it.
    startTime += delayTime;
    processing.Add(this, [this](SoundTrack& track) { DelayedStart(track); });
  }
}

double SoundTrack::Now() const { return engine().time().RealtimeSinceStartup(); }

void SoundTrack::InitTrack() {
  startTime = _last_time_position = Now();
  _time_position = _playing_time = 0;
}

void SoundTrack::StartPlayer() {
  audioSrc->Play();
  _was_started = true;
}

void SoundTrack::DelayedStart(SoundTrack& track) {
  if (Now() < startTime) return;
  StartPlayer();
  if (!start_action.Empty()) start_action(track);
  // Leaving during the call works because processing runs over a copy of its handlers.
  processing.Remove(this);
}

float SoundTrack::volume() const { return audioSrc->volume(); }
void SoundTrack::SetVolume(float value) { audioSrc->SetVolume(value); }
float SoundTrack::pitch() const { return audioSrc->pitch(); }
void SoundTrack::SetPitch(float value) { audioSrc->SetPitch(value); }

// Subscribers see the position before it wraps; the track keeps the wrapped one.
void SoundTrack::WrapPosition() {
  if (_time_position < _length) return;
  const float wrapped = Wrapped(_time_position, _length);
  if (!complete_action.Empty()) complete_action(*this, wrapped);
  _time_position = wrapped;
}

void SoundTrack::Update() {
  if (destroyed) return;
  const double now = Now();
  const float dt = static_cast<float>(now - _last_time_position) * audioSrc->pitch();
  if (_was_started) {
    if (audioSrc->isPlaying()) {
      _time_position += dt;
      _playing_time += dt;
      WrapPosition();
    } else if (!audioSrc->loop()) {
      // An unlooped player that is not playing means the end, unless the audio system is paused.
      auto* audio = engine().TryGet<sb::AudioSystem>();
      if (!audio || !audio->IsPaused()) {
        destroyTrack(true);
        return;
      }
    }
  }
  _life_time += dt;
  // Moved on even while nothing plays, so time spent in a delay or a pause is not added to the
  // position later.
  _last_time_position = now;
  if (_playing_time >= _loop_time) {
    destroyTrack(true);
    return;
  }
  processing(*this);
}

bool SoundTrack::TellEnd(bool atEndOfSound) {
  if (destroyed) return false;
  // Set before the subscribers run, so one that calls DestroyTrack, or the later OnDestroy, does
  // not tell the end again.
  destroyed = true;
  if (!destroy_action.Empty()) destroy_action(*this, atEndOfSound, Wrapped(_time_position, _length));
  return true;
}

void SoundTrack::destroyTrack(bool atEndOfSound) {
  if (!TellEnd(atEndOfSound)) return;
  sb::World& world = engine().world();
  if (ownGameobject) {
    world.Destroy(&gameObject());
  } else {
    audioSrc->Stop();
    world.Destroy(audioSrc);
    world.Destroy(this);
  }
}

// Destroyed with its object or its scene: the end is told, and the object is already going.
void SoundTrack::OnDestroy() { TellEnd(false); }

// The player is moved to the wrapped position, so a time at or past the clip's end (or
// before its start) still names a sample inside the clip.
void SoundTrack::setTimePosition(float _time) {
  // A jump counts as play time too. From 0.5 to 5 in a clip of 2, d is 4.5, the player moves to 1,
  // and complete_action is told once, with 1.
  const float d = _time - _time_position;
  const int64_t sample = static_cast<int64_t>(static_cast<float>(audioSrc->clip()->sampleRate) * Wrapped(_time, _length));
  audioSrc->SetTimeSamples(sample);
  _time_position += d;
  _playing_time += d;
  if (_time_position < 0) _time_position = Wrapped(_time_position, _length);
  WrapPosition();
}

}  // namespace game

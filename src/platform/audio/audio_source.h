#pragma once
// A player of one clip on a scene object ("AudioSource" in scene data). Every setter applies
// at once, also while it plays. Play restarts from the beginning (or from a position set
// while stopped); Pause holds the position until UnPause. Disabling the component stops it;
// enabling it plays the clip again when playOnAwake is set.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/scene/fields.h"

namespace sb {

class AudioVoice;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  static void Fields(FieldList<AudioSource>& f);

  const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
  void SetClip(std::shared_ptr<const AudioClip> clip);  // stops the player
  float volume() const { return m_volume; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return m_pitch; }
  void SetPitch(float pitch);  // 2 plays twice as fast and an octave up; below 0 counts as 0
  bool loop() const { return m_loop; }
  void SetLoop(bool loop);
  bool mute() const { return m_mute; }
  void SetMute(bool mute);
  bool playOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
  // "Music", "Sounds", or empty for the master output only.
  const std::string& outputGroup() const { return m_outputGroup; }
  void SetOutputGroup(std::string group);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Also true while the whole output is paused (AudioSystem::SetPaused).
  bool isPlaying() const;
  // The play position in sample frames of the clip, and in seconds.
  int64_t timeSamples() const;
  void SetTimeSamples(int64_t sample);
  float time() const;
  void SetTime(float seconds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyGain();

  std::shared_ptr<const AudioClip> m_clip;
  float m_volume = 1;
  float m_pitch = 1;
  bool m_loop = false;
  bool m_mute = false;
  bool m_playOnAwake = true;
  std::string m_outputGroup;
  std::unique_ptr<AudioVoice> m_voice;  // from Awake on; null when the output had none to give
};

}  // namespace sb

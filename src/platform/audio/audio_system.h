#pragma once
// The sound facility: one OpenAL output for the engine (the default device in a window, a
// loopback device when headless or when no device opens), the global pause, the master
// volume and the output groups that players are routed through.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system.h"

namespace sb {

class AudioOutput;
class AudioVoice;
class Engine;
class LoopbackOutput;
class Log;
class Time;
struct AudioClip;
struct LaunchOptions;

struct OutputGroup {
  float volume = 1;
  bool mute = false;
  float Gain() const { return mute ? 0 : volume; }
};

class AudioSystem : public System {
 public:
  static constexpr std::string_view kMusicGroup = "Music";
  static constexpr std::string_view kSoundsGroup = "Sounds";

  // `headless` goes straight to the loopback device; otherwise a device that does not open
  // is logged and the loopback device takes its place.
  AudioSystem(Log& log, const Time& time, bool headless);
  ~AudioSystem() override;

  bool UsesLoopback() const { return m_loopback != nullptr; }

  // The game's global pause: every player holds where it is and reports playing as before.
  void SetPaused(bool paused);
  bool IsPaused() const { return m_paused; }
  // The app went to the background: output stops without touching the game's pause flag.
  void SetSuspended(bool suspended);

  void SetMasterVolume(float volume);
  float MasterVolume() const { return m_masterVolume; }

  // Groups "Music" and "Sounds"; an unknown name throws std::invalid_argument.
  const OutputGroup& Group(std::string_view name) const;
  void SetGroupVolume(std::string_view name, float volume);
  void SetGroupMute(std::string_view name, bool mute);

  // Loopback only (throws std::logic_error otherwise): writes the mix to a 16-bit WAV file.
  void StartCapture(const std::filesystem::path& file);
  void StopCapture();

  // One OpenAL source; null (logged) when OpenAL has no source left. `owner` names the
  // player in log lines.
  std::unique_ptr<AudioVoice> NewVoice(const std::string& owner);

  void FrameStart() override;

 private:
  friend class AudioVoice;
  void UseContext() const;
  const OutputGroup* FindGroup(std::string_view name) const;
  OutputGroup& GroupToChange(std::string_view name);
  void ApplyGroupGains();
  void ApplyOutputPause();
  // The clip's OpenAL buffer, made on first use; 0 (logged) when it cannot be made.
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void Forget(AudioVoice* voice);

  struct ClipBuffer {
    std::shared_ptr<const AudioClip> clip;  // keeps the key alive
    unsigned buffer = 0;
  };

  Log& m_log;
  const Time& m_time;
  std::unique_ptr<AudioOutput> m_output;
  LoopbackOutput* m_loopback = nullptr;  // m_output, when it is the loopback device
  std::map<std::string, OutputGroup, std::less<>> m_groups;
  std::map<const AudioClip*, ClipBuffer> m_buffers;
  std::vector<AudioVoice*> m_voices;
  float m_masterVolume = 1;
  bool m_paused = false;
  bool m_suspended = false;
  double m_lastRealTime = 0;
};

// Starts the audio facility on the engine: the system, the clip loader (.ogg, .wav) and the
// AudioSource component.
void AddAudioSystem(Engine& engine, const LaunchOptions& options);

}  // namespace sb

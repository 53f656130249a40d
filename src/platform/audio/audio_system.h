#pragma once
// The sound facility: one output for the engine (the default device in a window; with
// --headless, silence that only keeps time, or the loopback device when the mix is wanted),
// the global pause, the master volume and the output groups that players are routed through.
#include <filesystem>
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
struct LaunchOptions;

struct OutputGroup {
  float volume = 1;
  bool mute = false;
  float Gain() const { return mute ? 0 : volume; }
};

// Device: the system's sound device, or silence (logged) when it does not open. Loopback:
// rendered each frame, for captures. Silent: nothing rendered or decoded, no device opened.
enum class AudioOutputKind { Device, Loopback, Silent };

class AudioSystem : public System {
 public:
  static constexpr std::string_view kMusicGroup = "Music";
  static constexpr std::string_view kSoundsGroup = "Sounds";

  AudioSystem(Log& log, const Time& time, AudioOutputKind kind);
  ~AudioSystem() override;

  AudioOutputKind OutputKind() const { return m_kind; }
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

  // Loopback only (throws std::logic_error otherwise): writes the mix to a 16-bit WAV file;
  // throws AudioOutputError naming the file when it cannot be written.
  void StartCapture(const std::filesystem::path& file);
  void StopCapture();

  // A player's voice; null (logged) when the output has none left. `owner` names the player
  // in log lines.
  std::unique_ptr<AudioVoice> NewVoice(const std::string& owner);

  void FrameStart() override;

 private:
  friend class AudioVoice;
  const OutputGroup* FindGroup(std::string_view name) const;
  OutputGroup& GroupToChange(std::string_view name);
  void ApplyGroupGains();
  void ApplyOutputPause();
  void Forget(AudioVoice* voice);

  Log& m_log;
  const Time& m_time;
  AudioOutputKind m_kind;
  std::unique_ptr<AudioOutput> m_output;
  LoopbackOutput* m_loopback = nullptr;  // m_output, when it is the loopback device
  std::map<std::string, OutputGroup, std::less<>> m_groups;
  std::vector<AudioVoice*> m_voices;
  float m_masterVolume = 1;
  bool m_paused = false;
  bool m_suspended = false;
  double m_lastRealTime = 0;
};

// Starts the audio facility on the engine: the system, the clip loader (.ogg, .wav) and the
// AudioSource component. From the options: a window's device; headless, silence, or the
// loopback device writing the mix to --audio-out's file.
void AddAudioSystem(Engine& engine, const LaunchOptions& options);
void AddAudioSystem(Engine& engine, AudioOutputKind kind);

}  // namespace sb

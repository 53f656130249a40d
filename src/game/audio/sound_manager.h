#pragma once
// The one shared sound and music player. When it is made it gives every clip of the music
// and sound folders a player of its own (a child object), so that playing a sound later
// costs two lookups and no allocation. Music tracks cross-fade into each other.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/fields.h"

namespace game {

class SoundManager : public sb::Component {
 public:
  std::string mainFolder = "GameSounds";
  std::string soundFolder = "Sounds";
  std::string musicFolder = "Music";
  float fadeSpeed = 3;      // share of the remaining distance per second of game time
  std::string musicGroup;   // output group of the music players; empty: the default output
  std::string soundGroup;
  sb::AudioSource* last = nullptr;     // the track fading out
  sb::AudioSource* current = nullptr;  // the track fading in or playing
  float musicVolume = 1;
  float soundVolume = 1;
  bool muteMusic = false;
  bool muteSound = false;

  static void Fields(sb::FieldList<SoundManager>& f) {
    f("mainFolder", &SoundManager::mainFolder)("soundFolder", &SoundManager::soundFolder)(
        "musicFolder", &SoundManager::musicFolder)("fadeSpeed", &SoundManager::fadeSpeed)(
        "musicGroup", &SoundManager::musicGroup)("soundGroup", &SoundManager::soundGroup);
  }

  void PlaySound(const std::string& name, float pitch);
  void PlaySound(int key, float pitch);
  void PlayMusic(const std::string& name, bool loop);
  void PlayMusic(int key, bool loop);
  void SoundVolume(float volume);
  void MusicVolume(float volume);
  void MuteSound(bool value);
  void MuteMusic(bool value);
  // 0 for a name that no loaded clip has (no clip is given key 0).
  int GetKeySound(const std::string& name) const;
  int GetKeyMusic(const std::string& name) const;
  std::vector<std::shared_ptr<const sb::AudioClip>> LoadAllAudioClips(const std::string& name);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  using Players = std::map<int, sb::AudioSource*>;
  using Keys = std::map<std::string, int>;
  struct PlayerLook {
    std::string namePrefix;
    std::string group;
    bool loop;
    bool mute;
    float volume;
  };

  void loadMusics();
  void loadSounds();
  // Makes one player per clip of the folder, keyed by the clip's 1-based place in the folder.
  // Calls `made` for each new player. A second clip of a name already given is skipped.
  template <class OnMade>
  void LoadPlayers(const std::string& folder, const PlayerLook& look, Players& players, Keys& keys,
                   OnMade made);
  sb::AudioSource* MakePlayer(std::shared_ptr<const sb::AudioClip> clip, const PlayerLook& look);
  sb::AudioSource* FindPlayer(const Players& players, int key, const char* kind) const;
  void Fader();

  Players m_musics_map;
  Keys m_musics_key;
  Players m_sounds_map;
  Keys m_sounds_key;
};

}  // namespace game

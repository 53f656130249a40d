#include "game/audio/sound_manager.h"

#include "platform/engine/engine.h"
#include "platform/core/math.h"

namespace game {

void SoundManager::Awake() {
  musicVolume = 1;
  soundVolume = 1;
  loadMusics();
  loadSounds();
}

std::vector<std::shared_ptr<const sb::AudioClip>> SoundManager::LoadAllAudioClips(const std::string& name) {
  std::vector<std::shared_ptr<const sb::AudioClip>> clips;
  for (auto& [clipName, clip] : engine().resources().LoadAll<sb::AudioClip>(mainFolder + "/" + name))
    clips.push_back(clip);
  return clips;
}

// After loading, `current` is the last music clip's player and `last` the one before it;
// neither plays, so the fader lowers that idle `last` and the first track fades in from 0.
void SoundManager::loadMusics() {
  m_musics_map.clear();
  m_musics_key.clear();
  PlayerLook look{"Music: ", musicGroup, true, muteMusic, musicVolume};
  LoadPlayers(musicFolder, look, m_musics_map, m_musics_key, [this](sb::AudioSource* player) {
    last = current;
    current = player;
  });
}

void SoundManager::loadSounds() {
  m_sounds_map.clear();
  m_sounds_key.clear();
  PlayerLook look{"Sound: ", soundGroup, false, muteSound, soundVolume};
  LoadPlayers(soundFolder, look, m_sounds_map, m_sounds_key, [](sb::AudioSource*) {});
}

template <class OnMade>
void SoundManager::LoadPlayers(const std::string& folder, const PlayerLook& look, Players& players, Keys& keys,
                               OnMade made) {
  auto clips = LoadAllAudioClips(folder);
  for (size_t i = 0; i < clips.size(); ++i) {
    const int key = static_cast<int>(i) + 1;
    const std::string& name = clips[i]->name;
    if (keys.count(name)) {
      engine().log().Line("SoundManager: a second clip named \"" + name + "\" in " + mainFolder + "/" + folder +
                          " is skipped");
      continue;
    }
    sb::AudioSource* player = MakePlayer(clips[i], look);
    made(player);
    players[key] = player;
    keys[name] = key;
  }
}

sb::AudioSource* SoundManager::MakePlayer(std::shared_ptr<const sb::AudioClip> clip, const PlayerLook& look) {
  sb::GameObject* holder = engine().world().CreateObject(look.namePrefix + clip->name, &gameObject());
  auto player = std::make_unique<sb::AudioSource>();
  player->SetPlayOnAwake(false);
  player->SetOutputGroup(look.group);
  player->SetLoop(look.loop);
  player->SetMute(look.mute);
  player->SetVolume(look.volume);
  player->SetClip(std::move(clip));
  return static_cast<sb::AudioSource*>(holder->AddComponent(std::move(player)));
}

sb::AudioSource* SoundManager::FindPlayer(const Players& players, int key, const char* kind) const {
  auto it = players.find(key);
  if (it != players.end()) return it->second;
  engine().log().Error(std::string("SoundManager: no ") + kind + " clip with key " + std::to_string(key));
  return nullptr;
}

int SoundManager::GetKeySound(const std::string& name) const {
  auto it = m_sounds_key.find(name);
  return it == m_sounds_key.end() ? 0 : it->second;
}

int SoundManager::GetKeyMusic(const std::string& name) const {
  auto it = m_musics_key.find(name);
  return it == m_musics_key.end() ? 0 : it->second;
}

void SoundManager::PlaySound(const std::string& name, float pitch) {
  int key = GetKeySound(name);
  if (key == 0) {
    engine().log().Error("SoundManager: no sound clip named \"" + name + "\"");
    return;
  }
  PlaySound(key, pitch);
}

void SoundManager::PlaySound(int key, float pitch) {
  if (soundVolume <= 0.01f) return;
  sb::AudioSource* player = FindPlayer(m_sounds_map, key, "sound");
  if (!player) return;
  player->SetPitch(pitch);
  player->Stop();
  player->Play();
}

void SoundManager::PlayMusic(const std::string& name, bool loop) {
  int key = GetKeyMusic(name);
  if (key == 0) {
    engine().log().Error("SoundManager: no music clip named \"" + name + "\"");
    return;
  }
  PlayMusic(key, loop);
}

void SoundManager::PlayMusic(int key, bool loop) {
  sb::AudioSource* player = FindPlayer(m_musics_map, key, "music");
  if (!player || player->isPlaying()) return;
  if (player == current) {
    // The clip already current (the last one loaded, before any music played) starts at full
    // volume: fading it against itself would leave it near half volume.
    player->SetVolume(musicVolume);
  } else {
    // Only one outgoing track is followed: a track still fading out is left where it is.
    last = current;
    current = player;
    player->SetVolume(last ? 0.f : musicVolume);
  }
  player->SetLoop(loop);
  player->Stop();
  player->Play();
}

void SoundManager::SoundVolume(float volume) {
  soundVolume = volume;
  for (auto& [key, player] : m_sounds_map) player->SetVolume(volume);
}

void SoundManager::MusicVolume(float volume) {
  musicVolume = volume;
  if (current) current->SetVolume(volume);
  for (auto& [key, player] : m_musics_map) player->SetVolume(volume);
}

void SoundManager::MuteSound(bool value) {
  muteSound = value;
  for (auto& [key, player] : m_sounds_map) player->SetMute(value);
}

void SoundManager::MuteMusic(bool value) {
  muteMusic = value;
  if (current) current->SetMute(value);
  for (auto& [key, player] : m_musics_map) player->SetMute(value);
}

void SoundManager::LateUpdate() { Fader(); }

// The incoming track moves only while an outgoing one exists, so it stops short of
// musicVolume (about 0.95 of it at 60 frames per second) until the next MusicVolume call.
void SoundManager::Fader() {
  if (!last) return;
  const float t = sb::Clamp01(fadeSpeed * engine().time().DeltaTime());
  last->SetVolume(sb::Lerp(last->volume(), 0.f, t));
  current->SetVolume(sb::Lerp(current->volume(), musicVolume, t));
  if (last->volume() < 0.05f) {
    last->SetVolume(0);
    last->Stop();
    last = nullptr;
  }
}

}  // namespace game

/*
 * Registers the shared sound manager and the self-removing sound track, each under its type's own
 * name.
 */
#include "game/audio/audio_components.h"

#include "game/audio/sound_manager.h"
#include "game/audio/sound_track.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterAudioComponents(sb::ComponentRegistry& registry) {
  registry.Register<SoundManager>("SoundManager");
  registry.Register<SoundTrack>("SoundTrack");
}

}  // namespace game

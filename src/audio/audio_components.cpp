/*
 * Registers the SoundManager component with the given registry under the name "SoundManager".
 */
#include "audio/audio_components.h"

#include "audio/sound_manager.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterAudioComponents(sb::ComponentRegistry& registry) {
  registry.Register<SoundManager>("SoundManager");
}

}  // namespace game

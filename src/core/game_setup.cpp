/*
 * Fills the engine's component registry with the game's own component types, each under a string
 * equal to its type's name, then lets the sandbox add its components to the same engine. A
 * component type missing from this list and from the sandbox's own is not registered by this call.
 */
#include "core/game_setup.h"

#include "audio/sound_manager.h"
#include "core/common_state_game.h"
#include "hazards/despawn_particle.h"
#include "hazards/enemy.h"
#include "hazards/enemy_object.h"
#include "level/auto_follow_cam_script.h"
#include "level/dev_restart_key.h"
#include "level/perfect_pixel.h"
#include "level/spawner_player.h"
#include "level/tiled_map_states.h"
#include "platform/app/engine.h"
#include "player/arrow_control.h"
#include "player/control_ball.h"
#include "player/damage_player.h"
#include "player/player_image_scale.h"
#include "sandbox/sandbox_components.h"

namespace game {

void RegisterGame(sb::Engine& engine) {
  sb::ComponentRegistry& registry = engine.registry();
  registry.Register<CommonStateGame>("CommonStateGame");
  // The same type and name that RegisterAudioComponents in src/audio registers, so calling both on
  // one registry would enter it twice.
  registry.Register<SoundManager>("SoundManager");
  registry.Register<ArrowControl>("ArrowControl");
  registry.Register<ControlBall>("ControlBall");
  registry.Register<DamagePlayer>("DamagePlayer");
  registry.Register<PlayerImageScale>("PlayerImageScale");
  registry.Register<TiledMapStates>("TiledMapStates");
  registry.Register<AutoFollowCamScript>("AutoFollowCamScript");
  registry.Register<PerfectPixel>("PerfectPixel");
  registry.Register<SpawnerPlayer>("SpawnerPlayer");
  registry.Register<DevRestartKey>("DevRestartKey");
  registry.Register<Enemy>("Enemy");
  registry.Register<EnemyObject>("EnemyObject");
  registry.Register<DespawnParticle>("DespawnParticle");
  sandbox::RegisterSandboxComponents(engine);
}

}  // namespace game

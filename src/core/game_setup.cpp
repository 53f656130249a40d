#include "core/game_setup.h"

#include "audio/sound_manager.h"
#include "core/common_state_game.h"
#include "hazards/despawn_particle.h"
#include "hazards/enemy.h"
#include "hazards/enemy_object.h"
#include "level/perfect_pixel.h"
#include "platform/app/engine.h"
#include "player/damage_player.h"
#include "player/player_image_scale.h"
#include "sandbox/sandbox_components.h"

namespace game {

void RegisterGame(sb::Engine& engine) {
  sb::ComponentRegistry& registry = engine.registry();
  registry.Register<CommonStateGame>("CommonStateGame");
  registry.Register<SoundManager>("SoundManager");
  registry.Register<DamagePlayer>("DamagePlayer");
  registry.Register<PlayerImageScale>("PlayerImageScale");
  registry.Register<PerfectPixel>("PerfectPixel");
  registry.Register<Enemy>("Enemy");
  registry.Register<EnemyObject>("EnemyObject");
  registry.Register<DespawnParticle>("DespawnParticle");
  sandbox::RegisterSandboxComponents(engine);
}

}  // namespace game

/*
 * Starts a delayed task on every enable, which plays one sound at a raised pitch, or stays silent
 * when there is no sound manager.
 */
#include "game/ui/frontend/ugandan_say.h"

#include "game/audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"

namespace game {

namespace {
constexpr double kDelaySeconds = 0.5;
constexpr float kPitch = 1.2f;
}  // namespace

void UgandanSay::OnEnable() { StartTask("Say", Say()); }

sb::Task UgandanSay::Say() {
  co_await sb::WaitSeconds(kDelaySeconds);
  if (auto* sound = sb::Singleton<SoundManager>(engine())) sound->PlaySound("DoYouKnow", kPitch);
}

}  // namespace game

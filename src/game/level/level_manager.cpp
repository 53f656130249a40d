/*
 * Runs one level from the fade-in to the way out. Awake gathers the panels, fader and pause button
 * and reads the level number from the scene name. Events drive the rest: finishing saves progress,
 * sends notices and opens the complete panel, a death opens the game-over panel after a delay, and
 * a restart calls that off. Scene changes pass through FadeAndLoad, and m_curr_number_level ties
 * progress, notices and the next scene's name together.
 */
#include "game/level/level_manager.h"

#include <optional>

#include "game/audio/sound_manager.h"
#include "game/core/common_state_game.h"
#include "game/core/game_events.h"
#include "game/core/saved_keys.h"
#include "game/level/level_number.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "game/services/appodeal_manager.h"
#include "game/services/game_analytics.h"
#include "game/services/gpgs_ids.h"
#include "game/services/gps_manager.h"
#include "game/core/panel_children.h"
#include "game/level/level_screens.h"

namespace game {

namespace {

using EventName = game_analytics::EventName;

// The notices of a finished level: analytics first, then the achievement.
struct LevelNotice {
  int level;
  std::optional<EventName> analytics;
  const char* achievement;  // none: no achievement
};

// Keyed by the level just finished. Level 5 sends Lv5 and then its achievement, level 1 sends
// analytics only, level 15 an achievement only, and level 7 matches no row and sends nothing.
constexpr LevelNotice kLevelNotices[] = {
    {1, EventName::Lv1, nullptr},
    {5, EventName::Lv5, GPGSIds::achievement_level_5_completed},
    {10, EventName::Lv10, GPGSIds::achievement_level_10_completed},
    {15, std::nullopt, GPGSIds::achievement_level_15_completed},
    {20, EventName::Lv20, GPGSIds::achievement_level_20_completed},
    {28, EventName::Lv28, GPGSIds::achievement_level_28_completed},
};

void SendAnalytics(sb::Engine& engine, EventName name) {
  if (auto* analytics = sb::Singleton<game_analytics>(engine)) analytics->CustomEvent(name);
}

}  // namespace

void LevelManager::Awake() {
  m_panel_level_complete = &RequireChild<LevelPanel>(*this, "Canvas/PanelLevelComplete", "PanelLevelComplete");
  m_panel_game_over = &RequireChild<LevelPanel>(*this, "Canvas/PanelGameOver", "PanelGameOver");
  m_panel_pause = &RequireChild<LevelPanel>(*this, "Canvas/PanelPause", "PanelPause");
  m_fade_image = &RequireChild<ScreenFader>(*this, "Canvas/FadeImage", "FadeImage");
  m_button_pause = &RequireChild<sb::Button>(*this, "Canvas/ButtonPause", "Button");
  m_level_name = engine().scenes().ActiveSceneName();
  // A scene name without a level number leaves the shared level as it was.
  const std::optional<int> number = LevelNumberFromName(m_level_name);
  if (!number) return;
  m_curr_number_level = *number;
  if (auto* state = sb::Singleton<CommonStateGame>(engine())) state->CurrLevel = m_curr_number_level;
}

void LevelManager::Start() {
  // Black comes first so that the fade-in starts from a covered screen instead of a glimpse of the
  // level.
  m_fade_image->Black();
  m_fade_image->SetFade(false);
  m_button_pause->onClick.AddListener([this] { m_panel_pause->ShowPanel(); });
  if (auto* sound = sb::Singleton<SoundManager>(engine())) sound->PlayMusic("Music_3", true);
}

void LevelManager::OnEnable() {
  sb::EventBus& events = engine().events();
  events.AddListener(events::kFinish, this, &LevelManager::FinishLevel);
  events.AddListener(events::kLoadScene, this, &LevelManager::LoadLevel);
  events.AddListener(events::kNextScene, this, &LevelManager::NextScene);
  events.AddListener(events::kDestroyPlayer, this, &LevelManager::DestroyPlayer);
  events.AddListener(events::kRestart, this, &LevelManager::Restart);
  events.AddListener(events::kSaveProgress, this, &LevelManager::SaveProgress);
}

// Mirrors OnEnable pair for pair; an event added there but left out here would stay registered to
// this object after it is disabled.
void LevelManager::OnDisable() {
  sb::EventBus& events = engine().events();
  events.RemoveListener(events::kFinish, this, &LevelManager::FinishLevel);
  events.RemoveListener(events::kLoadScene, this, &LevelManager::LoadLevel);
  events.RemoveListener(events::kNextScene, this, &LevelManager::NextScene);
  events.RemoveListener(events::kDestroyPlayer, this, &LevelManager::DestroyPlayer);
  events.RemoveListener(events::kRestart, this, &LevelManager::Restart);
  events.RemoveListener(events::kSaveProgress, this, &LevelManager::SaveProgress);
}

// Only finishing the furthest level reached moves progress on; it is kept on disk at once.
void LevelManager::SaveProgress() {
  sb::KeyValueStore& store = engine().store();
  // With progress at 5, finishing level 5 stores 6, while replaying level 3 returns here and
  // touches neither the score nor the store.
  if (keys::ReadProgress(store) != m_curr_number_level) return;
  if (auto* service = sb::Singleton<GPS_manager>(engine()))
    service->SetScore(m_curr_number_level, GPGSIds::leaderboard_levels_completed);
  store.SetInt(keys::kProgress, m_curr_number_level + 1);
  store.Save();
}

void LevelManager::FinishLevel() {
  SaveProgress();
  SendLevelNotices();
  m_panel_level_complete->ShowPanel();
}

// Does not depend on SaveProgress having moved anything: a replayed level sends its notices again.
void LevelManager::SendLevelNotices() const {
  for (const LevelNotice& notice : kLevelNotices) {
    if (notice.level != m_curr_number_level) continue;
    if (notice.analytics) SendAnalytics(engine(), *notice.analytics);
    if (notice.achievement)
      if (auto* service = sb::Singleton<GPS_manager>(engine())) service->getTheAchiv(notice.achievement);
  }
}

// A second Next on the way out, in the wait or in the fade, would skip a level.
void LevelManager::NextScene() {
  if (m_is_leaving_for_next) return;
  m_is_leaving_for_next = true;
  // Raised before the name is built: leaving level 5 looks for "Level_6", and if the build has no
  // such scene, the menu is loaded without the ad or the wait.
  ++m_curr_number_level;
  const std::string name = "Level_" + std::to_string(m_curr_number_level);
  if (!engine().scenes().IsInBuild(name)) {
    FadeAndLoad("menu");
    return;
  }
  StartTask("ShowVideoAndNextScene", ShowVideoAndNextScene(name));
}

// The name is taken by value because the task outlives NextScene's local string across the wait.
sb::Task LevelManager::ShowVideoAndNextScene(std::string name) {
  float wait = kNextDelay;
  // The number here is already the next level's: leaving level 1 arrives with 2 and may show an
  // ad, while leaving level 2 arrives with 3 and only waits kNextDelay.
  if (m_curr_number_level == 1 || m_curr_number_level == 2) {
    wait = kFirstNextDelay;
    AppodealManager* ads = sb::Singleton<AppodealManager>(engine());
    if (ads && ads->isLoadedInterstitial()) ads->showInterstitial();
  }
  co_await sb::WaitSeconds(wait);
  FadeAndLoad(name);
}

void LevelManager::LoadLevel(std::string name) { FadeAndLoad(std::move(name)); }

// A scene the build does not hold is refused before the fade: the player stays in the level
// instead of facing a black screen that never loads.
void LevelManager::FadeAndLoad(std::string name) {
  if (!engine().scenes().IsInBuild(name)) {
    engine().log().Error("scene \"" + name + "\" is not in the build; " + m_level_name + " goes on");
    return;
  }
  // The lambda keeps its own copy of the name, as the load runs from the fader's callback, when
  // this call may have returned.
  m_fade_image->SetFade(true, [this, name] { engine().scenes().LoadScene(name); });
}

void LevelManager::DestroyPlayer() {
  // A further death event during the countdown starts no second one, though each event sends its
  // Death notice.
  if (!engine().tasks().IsRunning(m_destroy_player_task))
    m_destroy_player_task = StartTask("CoroutineDestroyPlayer", CoroutineDestroyPlayer());
  SendAnalytics(engine(), EventName::Death);
}

// The pacing question counts against the pacing, so it is asked only with an ad ready.
sb::Task LevelManager::CoroutineDestroyPlayer() {
  co_await sb::WaitSeconds(kGameOverDelay);
  AppodealManager* ads = sb::Singleton<AppodealManager>(engine());
  if (ads && ads->isLoadedInterstitial() && ads->isCanShowshowInterstitial()) {
    ads->showInterstitial();
    co_await sb::WaitSeconds(kAfterInterstitial);
  }
  m_panel_game_over->ShowPanel();
}

// Without this, a restart within the delay would have the game-over panel open over the new
// attempt.
void LevelManager::Restart() { StopTask(m_destroy_player_task); }

}  // namespace game

/*
 * Keeps the run's stars in two lists driven by broadcast events: those taken since the last
 * restart, and those a checkpoint has secured. A checkpoint copies from the first list into the
 * second, and a restart rebuilds the count from the second alone. Start reads the saved figures
 * that FinishLevel compares with and raises.
 */
#include "game/stars/star_manager.h"

#include <algorithm>

#include "game/core/game_events.h"
#include "game/core/saved_keys.h"
#include "game/level/level_number.h"
#include "platform/engine/engine.h"
#include "game/stars/star_counter.h"
#include "game/stars/star_script.h"
#include "game/core/panel_children.h"

namespace game {

namespace {

bool Holds(const std::vector<StarScript*>& list, const StarScript* star) {
  return std::find(list.begin(), list.end(), star) != list.end();
}

}  // namespace

void StarManager::Awake() {
  // A scene name that yields no level number counts as level 0, and the save key is built from
  // that.
  CurrNumberLevel = LevelNumberFromName(engine().scenes().ActiveSceneName()).value_or(0);
  m_key_playerpref = keys::StarLevelKey(CurrNumberLevel);
  engine().log().Line("Star=" + m_key_playerpref);
}

void StarManager::Start() {
  m_panel_start = &RequireChild<StarCounter>(*this, "Canvas/PanelLevelComplete", "PanelStar");
  const sb::KeyValueStore& store = engine().store();
  // Without a saved value the figures stay 0, so a first finish with one star already sets a
  // record.
  if (store.HasKey(m_key_playerpref)) m_level_star = store.GetInt(m_key_playerpref);
  if (store.HasKey(keys::kStar)) m_common_star = store.GetInt(keys::kStar);
}

void StarManager::OnEnable() {
  sb::EventBus& events = engine().events();
  events.AddListener(events::kTakeStar, this, &StarManager::TakeStar);
  events.AddListener(events::kRestart, this, &StarManager::Restart);
  events.AddListener(events::kFinish, this, &StarManager::FinishLevel);
  events.AddListener(events::kCheckPoint, this, &StarManager::CheckPointTake);
}

void StarManager::OnDisable() {
  sb::EventBus& events = engine().events();
  events.RemoveListener(events::kTakeStar, this, &StarManager::TakeStar);
  events.RemoveListener(events::kRestart, this, &StarManager::Restart);
  events.RemoveListener(events::kFinish, this, &StarManager::FinishLevel);
  events.RemoveListener(events::kCheckPoint, this, &StarManager::CheckPointTake);
}

bool StarManager::IsKept(const StarScript* star) const { return Holds(m_check_point_star_list, star); }

bool StarManager::IsCounted(const StarScript* star) const {
  return IsKept(star) || Holds(m_take_star_list, star);
}

void StarManager::TakeStar(StarScript* star) {
  // Kept stars are checked too, because a restart empties the take list but not the checkpoint
  // list.
  if (IsCounted(star)) return;
  ++m_take_star;
  m_take_star_list.push_back(star);
}

// A record only rises, never past the stars a level holds, and is kept on disk at once.
void StarManager::FinishLevel() {
  const int run = std::min(m_take_star, MAX_STAR);
  if (m_level_star < MAX_STAR && m_level_star < run) {
    sb::KeyValueStore& store = engine().store();
    m_level_star = run;
    store.SetInt(m_key_playerpref, run);
    // Rises by one per improved record, not by the stars gained: from a best of 1 to a run of 3 it
    // still adds 1.
    ++m_common_star;
    store.SetInt(keys::kStar, m_common_star);
    store.Save();
  }
  m_panel_start->Show(m_take_star, kShowPause);
}

void StarManager::Restart() {
  m_take_star = 0;
  m_panel_start->Hide(kHidePause);
  // Take A and B, reach a checkpoint, take C, then restart: C is shown again, A and B stay hidden,
  // and the count becomes 2.
  for (StarScript* star : m_take_star_list)
    if (!IsKept(star)) star->gameObject().SetActive(true);
  m_take_star_list.clear();
  for (StarScript* star : m_check_point_star_list) {
    ++m_take_star;
    star->gameObject().SetActive(false);
  }
}

void StarManager::CheckPointTake(CheckPoint* ch) {
  m_curr_checkpoint = ch;
  // The take list is not cleared here, so a second checkpoint meets the same stars again; the test
  // stops them being kept, and later counted, twice.
  for (StarScript* star : m_take_star_list)
    if (!IsKept(star)) m_check_point_star_list.push_back(star);
}

}  // namespace game

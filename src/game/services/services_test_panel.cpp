/*
 * Drives the shared ads, game service and analytics objects from buttons and rewrites one status
 * text each frame. Awake binds the child widgets by name and stops with an exception if one is
 * missing. Button actions change the local counters or call the shared objects, the reward event
 * records its purpose, and LateUpdate reads it all back, so no action has to refresh the text
 * itself.
 */
#include "game/services/services_test_panel.h"

#include <cstdio>
#include <stdexcept>
#include <type_traits>

#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "game/services/appodeal_manager.h"
#include "game/services/game_analytics.h"
#include "game/services/gpgs_ids.h"
#include "game/services/gps_manager.h"

namespace game {

namespace {
// Returns a reference, so callers need no null check: a missing child and a child without the
// widget both throw, with the panel's path in the message. The message knows two widget types and
// names anything but Text as Button.
template <class T>
T& ChildWidget(sb::GameObject& panel, const std::string& path) {
  sb::GameObject* child = panel.Find(path);
  if (T* widget = child ? child->GetComponent<T>() : nullptr) return *widget;
  throw std::runtime_error(panel.Path() + ": the services test panel needs a child \"" + path + "\" with a " +
                           (std::is_same_v<T, sb::Text> ? "Text" : "Button"));
}
}  // namespace

void ServicesTestPanel::Awake() {
  m_status = &ChildWidget<sb::Text>(gameObject(), "Status");
  OnButton("Interstitial", &ServicesTestPanel::RequestInterstitial);
  OnButton("Rewarded", &ServicesTestPanel::RequestRewarded);
  OnButton("Achievements", &ServicesTestPanel::ShowAchievements);
  OnButton("Leaderboard", &ServicesTestPanel::ShowLeaderboard);
  OnButton("Unlock", &ServicesTestPanel::UnlockLevel5);
  OnButton("Score", &ServicesTestPanel::RaiseScore);
  OnButton("Death", &ServicesTestPanel::SendDeath);
}

// The action is a pointer to member, so one helper can bind each button; the lambda calls it on
// this panel.
void ServicesTestPanel::OnButton(const std::string& path, void (ServicesTestPanel::*action)()) {
  ChildWidget<sb::Button>(gameObject(), path).onClick.AddListener([this, action] { (this->*action)(); });
}

// Listening follows the enabled state, so a reward event sent while the panel is disabled does not
// change the status text.
void ServicesTestPanel::OnEnable() { engine().events().AddListener(events::kRVF, this, &ServicesTestPanel::OnRVF); }
void ServicesTestPanel::OnDisable() { engine().events().RemoveListener(events::kRVF, this, &ServicesTestPanel::OnRVF); }

void ServicesTestPanel::RequestInterstitial() {
  AppodealManager* ads = sb::Singleton<AppodealManager>(engine());
  ++m_requests;
  // The order matters: the pacing call uses up a request, so it runs only if an ad has loaded. A
  // press without a loaded ad raises m_requests but leaves the pacing counter alone. With a fresh
  // manager and an ad loaded throughout, six presses show "1 of 6".
  if (ads->isLoadedInterstitial() && ads->isCanShowshowInterstitial() && ads->showInterstitial()) ++m_shown;
}

void ServicesTestPanel::RequestRewarded() {
  AppodealManager* ads = sb::Singleton<AppodealManager>(engine());
  // The purpose chosen here comes back through the event, so a rewarded video started here shows
  // as NEXT_SCENE in the status.
  if (ads->IsLoadedRewardedVideo()) ads->showRewardedVideo(TypeRewarded::NEXT_SCENE);
}

void ServicesTestPanel::ShowAchievements() { sb::Singleton<GPS_manager>(engine())->ShowAchievement(); }
void ServicesTestPanel::ShowLeaderboard() { sb::Singleton<GPS_manager>(engine())->ShowLeaderboard(); }
void ServicesTestPanel::UnlockLevel5() {
  sb::Singleton<GPS_manager>(engine())->getTheAchiv(GPGSIds::achievement_level_5_completed);
}
void ServicesTestPanel::RaiseScore() {
  // The first press posts 1. The counter also rises while signed out, when SetScore sends nothing,
  // so the score shown may be ahead of the last one posted.
  sb::Singleton<GPS_manager>(engine())->SetScore(++m_score, GPGSIds::leaderboard_levels_completed);
}
void ServicesTestPanel::SendDeath() {
  sb::Singleton<game_analytics>(engine())->CustomEvent(game_analytics::EventName::Death);
}

void ServicesTestPanel::OnRVF(int, std::string, TypeRewarded type) { m_lastReward = sb::EnumName(type); }

void ServicesTestPanel::LateUpdate() {
  AppodealManager* ads = sb::Singleton<AppodealManager>(engine());
  GPS_manager* gps = sb::Singleton<GPS_manager>(engine());
  char gameTime[32];
  std::snprintf(gameTime, sizeof gameTime, "%.1f", engine().time().GameTime());
  // Loading and sign-in finish at times the panel is not told of, so their state is polled here
  // each frame.
  m_status->text = std::string("Interstitial ") + (ads->isLoadedInterstitial() ? "loaded" : "not loaded") +
                   ", shown " + std::to_string(m_shown) + " of " + std::to_string(m_requests) + " requests\n" +
                   "Rewarded video " + (ads->IsLoadedRewardedVideo() ? "loaded" : "not loaded") +
                   ", last RVF: " + m_lastReward + "\n" + "Game service: " +
                   (gps->IsSuccessAuthenticate() ? "signed in" : "not signed in") + ", score " +
                   std::to_string(m_score) + "\n" + "Game time " + gameTime + " s";
}

}  // namespace game

/*
 * Walks the player through one touch lesson as a small state machine. FingerShow arms it after a
 * delay, Update moves it on by a press and then a release, and TapAndHoldShow ends it by opening
 * the panel. The state is what gives a press or release its meaning, so each step is taken once.
 * The run-over flag, driven by the event listeners, only holds back that last task.
 */
#include "game/ui/frontend/tutorial_manager.h"

#include "game/core/game_events.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "game/ui/frontend/panel_tutorial.h"
#include "game/ui/panel_behaviour.h"
#include "game/core/panel_children.h"

namespace game {

void TutorialManager::Awake() {
  m_animator_finger = &RequireChild<sb::Animator>(*this, "finger_touch", "Animator");
  m_panel_tutorial = &RequireChild<PanelTutorial>(*this, "Canvas/PanelTutorial", "PanelTutorial");
}

void TutorialManager::OnEnable() {
  sb::EventBus& events = engine().events();
  events.AddListener(events::kDestroyPlayer, this, &TutorialManager::EndRun);
  events.AddListener(events::kFinish, this, &TutorialManager::EndRun);
  events.AddListener(events::kRestart, this, &TutorialManager::Restart);
}

void TutorialManager::OnDisable() {
  sb::EventBus& events = engine().events();
  events.RemoveListener(events::kDestroyPlayer, this, &TutorialManager::EndRun);
  events.RemoveListener(events::kFinish, this, &TutorialManager::EndRun);
  events.RemoveListener(events::kRestart, this, &TutorialManager::Restart);
}

void TutorialManager::Start() { StartTask("FingerShow", FingerShow()); }

void TutorialManager::Update() {
  const sb::Input& input = engine().Get<sb::Input>();
  // A press made before FingerShow has set FINGER_SHOW is ignored, so a touch in the first two
  // seconds does not use up the hint.
  if (input.GetMouseButtonDown(0) && m_state == State::FINGER_SHOW) {
    StopAllTasks();
    m_state = State::TAP_AND_HOLD;
    m_animator_finger->Play("finger_touch");
    m_animator_finger->gameObject().SetActive(false);
  }
  // Tested after the press, so a press and release seen in the same frame take the state from
  // FINGER_SHOW to END_TUTORIAL in one Update.
  if (input.GetMouseButtonUp(0) && m_state == State::TAP_AND_HOLD) {
    m_state = State::END_TUTORIAL;
    StartTask("TapAndHoldShow", TapAndHoldShow());
  }
}

sb::Task TutorialManager::FingerShow() {
  co_await sb::WaitSeconds(2);
  m_state = State::FINGER_SHOW;
  m_animator_finger->Play("finger_move");
}

// After a replay the panel of the run that ended slides away first.
sb::Task TutorialManager::TapAndHoldShow() {
  co_await sb::WaitSeconds(3);
  if (m_is_run_over) {
    while (m_is_run_over) co_await sb::NextFrame();
    // Restart clears the flag as the old panel starts to leave; this wait of 0.5 s covers its
    // slide.
    co_await sb::WaitSeconds(PanelBehaviour::kDuration);
  }
  m_panel_tutorial->ShowPanel();
}

}  // namespace game

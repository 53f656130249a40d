#pragma once
// The first level's lesson in the launch gesture: a finger hint after 2 seconds, gone at the
// player's first touch, and 3 seconds after that touch is released a panel that pauses the
// game. It only reads the pointer: the launch control gets the same touches. While the game
// over or level complete panel is up the lesson's panel waits for the replay, so that two
// panels never stack.
#include "platform/scene/component.h"

namespace sb {
class Animator;
}

namespace game {

class PanelTutorial;

class TutorialManager : public sb::Component {
 public:
  enum class State { BEGIN = 0, FINGER_SHOW = 1, TAP_AND_HOLD = 2, END_TUTORIAL = 3 };

  State CurrentState() const { return m_state; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  sb::Task FingerShow();
  sb::Task TapAndHoldShow();
  void EndRun() { m_is_run_over = true; }
  void Restart() { m_is_run_over = false; }

  State m_state = State::BEGIN;
  sb::Animator* m_animator_finger = nullptr;
  PanelTutorial* m_panel_tutorial = nullptr;
  bool m_is_run_over = false;  // from the ball's death or the finish to the replay
};

}  // namespace game

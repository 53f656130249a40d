#pragma once
// Where the ball starts. Before the level's first frame it makes the ball from the skin the
// player chose and hands it to the follow camera; every restart puts the same ball back, at
// the taken checkpoint when there is one.
#include <cstdint>
#include <string>

#include "platform/scene/fields.h"

namespace game {

class CheckPoint;

class SpawnerPlayer : public sb::Component {
 public:
  sb::GameObject* m_player = nullptr;
  std::string m_curr_ball = "PlayerBall_v3";  // the skin when the store names none
  CheckPoint* m_curr_checkpoint = nullptr;    // the restart place when set

  static void Fields(sb::FieldList<SpawnerPlayer>& f) { f("m_curr_ball", &SpawnerPlayer::m_curr_ball); }

  void Restart();
  void CheckPointTake(CheckPoint* ch);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void MakeBall();
  sb::GameObject* LiveBall() const;

  uint64_t m_player_id = 0;
};

}  // namespace game

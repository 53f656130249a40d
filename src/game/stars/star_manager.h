#pragma once
// The level's star record, beside LevelManager: counts the stars of the run, keeps those
// taken before the taken checkpoint across restarts, and at the finish stores the run's count
// as the level's best when it beats it, then shows the count on the level complete panel.
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace game {

class CheckPoint;
class StarCounter;
class StarScript;

class StarManager : public sb::Component {
 public:
  static constexpr int MAX_STAR = 3;
  static constexpr float kShowPause = 0.5f;
  static constexpr float kHidePause = 1;

  int m_common_star = 0;  // times a level's star record was raised
  int m_level_star = 0;   // the stored best of this level
  int m_take_star = 0;    // counted in this run, the checkpoint's stars included
  std::string m_key_playerpref;
  int CurrNumberLevel = 0;
  StarCounter* m_panel_start = nullptr;
  std::vector<StarScript*> m_take_star_list;        // taken since the start or the last restart
  std::vector<StarScript*> m_check_point_star_list;  // kept at the taken checkpoint
  CheckPoint* m_curr_checkpoint = nullptr;

  // "TakeStar": a star already counted in this run is not counted again.
  void TakeStar(StarScript* star);
  void Restart();
  void FinishLevel();
  // "CheckPoint": every star counted so far is kept, those kept at an earlier checkpoint too.
  void CheckPointTake(CheckPoint* ch);
  // Kept at the taken checkpoint: stays collected and hidden across restarts.
  bool IsKept(const StarScript* star) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsCounted(const StarScript* star) const;
};

}  // namespace game

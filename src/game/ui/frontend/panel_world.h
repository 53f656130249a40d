#pragma once
// One page of the level selection: a button per level, shown up to the stored progress with
// the level's best stars, and buttons to the previous page, the next page (behind the star
// gate) and the menu. The page is its own sliding body: it enters from below and leaves
// upwards.
#include <vector>

#include "platform/scene/fields.h"
#include "platform/ui/notice.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
}  // namespace sb

namespace game {

class PanelCollectStar;

struct BtnInfo {
  int level = 0;
  sb::Button* button = nullptr;
  sb::Image* star_1 = nullptr;
  sb::Image* star_2 = nullptr;
  sb::Image* star_3 = nullptr;
  sb::GameObject* lock = nullptr;  // optional "Lock" picture: open by progress, but no map yet
};

class PanelWorld : public sb::Component {
 public:
  using Callback = sb::Notice<int>;
  using Callback_v2 = PanelCallback;

  Callback OnLoadLevel;
  Callback OnPrevWorld;
  Callback OnNextworld;
  Callback OnHide;
  int m_curr_world = 1;

  static void Fields(sb::FieldList<PanelWorld>& f) { f("m_curr_world", &PanelWorld::m_curr_world); }

  void ShowPanel();
  void HidePanel();
  void ButtonUpdate();
  void StarUpdate();
  const std::vector<BtnInfo>& Buttons() const { return m_buttons; }

 protected:
  void Awake() override;

 private:
  void FindLevelButtons();
  void ConnectPageButtons();
  int StarsUpToLastLevel() const;
  void OnPressLevel(int level);
  void OnPressMenu();
  void OnPressPrev();
  void OnPressNext();
  void MovePanel(sb::Vec3 pos_start, sb::Vec3 pos_move, Callback_v2 callback);

  std::vector<BtnInfo> m_buttons;
  sb::Vec3 m_hide_position{0, 2000, 0};
  sb::Vec3 m_start_position{0, -2000, 0};
  sb::GameObject* m_lock_button = nullptr;
  PanelCollectStar* m_panel_collect_star = nullptr;
  int m_last_level = 0;
  int m_star_sum = 0;
  PanelBehaviour m_behaviour{*this, PanelTime::Scaled, PanelFade::Object};
};

}  // namespace game

#pragma once
// The level selection of the main menu: a dimming background and a stack of world pages
// (every direct child with a PanelWorld, in child order). It leads from page to page and
// passes the chosen level's scene name on to the menu.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/notice.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Image;
}

namespace game {

class PanelWorld;

class PanelSelectLevel : public sb::Component {
 public:
  using CallbackString = sb::Notice<const std::string&>;

  CallbackString OnLoadLevel;

  void ShowPanel();
  void PrevWorld(int curr_world);
  void NextWorld(int curr_world);
  void ToMenu(int curr_world);
  void LoadLevel(int level);
  const std::vector<PanelWorld*>& Worlds() const { return m_worlds; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Subscriptions {
    int prev = 0, next = 0, hide = 0, load = 0;
  };
  void ShowWorld(size_t index);

  std::vector<PanelWorld*> m_worlds;
  sb::Image* m_img_fade = nullptr;
  std::vector<Subscriptions> m_subscriptions;
  PanelBehaviour m_behaviour{*this, PanelTime::Scaled, PanelFade::Object};
};

}  // namespace game

/*
 * Builds a page from its authored level buttons and raises notices for the level or page the
 * player picks. Awake parses the level numbers first, since the highest one feeds both the star
 * sum and the next button. ShowPanel refreshes stars and buttons from the store before the page
 * slides in. A press raises its notice before the page slides out, but the next button first has
 * to pass the star gate.
 */
#include "game/ui/frontend/panel_world.h"

#include <stdexcept>
#include <string>

#include "game/core/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "game/core/panel_children.h"
#include "game/ui/panel_collect_star.h"

namespace game {

namespace {

int LevelNumberOf(const sb::Component& page, sb::GameObject& button) {
  const std::string path = "LevelButtons/" + button.name() + "/Text";
  const std::string& text = RequireChild<sb::Text>(page, path, "Text").text;
  // Set by stoi to the number of characters read. "12" gives 2, the full length; "12a" also gives
  // 2 but is 3 long, so it is refused. Text that does not parse or overflows throws and leaves 0.
  size_t used = 0;
  int level = 0;
  try {
    level = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size() || level < 1)
    FailAuthoring(page, "level button \"" + path + "\" says \"" + text + "\", not a level number");
  return level;
}

}  // namespace

void PanelWorld::Awake() {
  FindLevelButtons();
  sb::GameObject* gate = gameObject().Parent() ? gameObject().Parent()->Find("PanelCollectStar") : nullptr;
  if (!gate || !(m_panel_collect_star = gate->GetComponent<PanelCollectStar>()))
    FailAuthoring(*this, "needs a PanelCollectStar beside it, named \"PanelCollectStar\"");
  m_lock_button = &RequireChild(*this, "LockButton");
  ConnectPageButtons();
  // Counts from level 1, not from this page's first level, so the stars of lower levels on other
  // pages count too.
  m_star_sum = StarsUpToLastLevel();
  sb::GameObject* next = gameObject().Find("ButtonNext");
  if (!next) return;
  RequireChild<sb::Button>(*this, "ButtonNext", "Button").onClick.AddListener([this] { OnPressNext(); });
  // With last level 12 the button is hidden at progress 12 and left at 13, except on page 2, where
  // it is hidden at any progress. Decided here once, not on each showing.
  if (m_last_level >= keys::ReadProgress(engine().store()) || m_curr_world == 2) next->SetActive(false);
}

void PanelWorld::FindLevelButtons() {
  sb::GameObject& list = RequireChild(*this, "LevelButtons");
  for (const auto& child : list.Children()) {
    const std::string path = "LevelButtons/" + child->name();
    BtnInfo info;
    info.level = LevelNumberOf(*this, *child);
    info.button = &RequireChild<sb::Button>(*this, path, "Button");
    info.star_1 = &RequireChild<sb::Image>(*this, path + "/Star1", "Image");
    info.star_2 = &RequireChild<sb::Image>(*this, path + "/Star2", "Image");
    info.star_3 = &RequireChild<sb::Image>(*this, path + "/Star3", "Image");
    info.lock = child->Find("Lock");
    // Copied by value into the listener, because info itself ends with this pass of the loop.
    const int level = info.level;
    info.button->onClick.AddListener([this, level] { OnPressLevel(level); });
    if (level > m_last_level) m_last_level = level;
    m_buttons.push_back(info);
  }
}

void PanelWorld::ConnectPageButtons() {
  if (gameObject().Find("ButtonMenu"))
    RequireChild<sb::Button>(*this, "ButtonMenu", "Button").onClick.AddListener([this] { OnPressMenu(); });
  if (gameObject().Find("ButtonPrev"))
    RequireChild<sb::Button>(*this, "ButtonPrev", "Button").onClick.AddListener([this] { OnPressPrev(); });
}

int PanelWorld::StarsUpToLastLevel() const {
  const sb::KeyValueStore& store = engine().store();
  int sum = 0;
  for (int level = 1; level <= m_last_level; ++level) sum += keys::ReadStarLevel(store, level);
  return sum;
}

void PanelWorld::OnPressLevel(int level) {
  OnLoadLevel.Invoke(level);
  HidePanel();
}

void PanelWorld::OnPressMenu() {
  OnHide.Invoke(m_curr_world);
  HidePanel();
}

void PanelWorld::OnPressPrev() {
  OnPrevWorld.Invoke(m_curr_world);
  HidePanel();
}

void PanelWorld::OnPressNext() {
  int residue = 0;
  // The second number is three stars for each level: a last level of 12 gives 36. On a refusal the
  // page stays and no notice is raised.
  if (!m_panel_collect_star->CheckCollectStar(m_star_sum, m_last_level * 3, residue)) {
    m_panel_collect_star->ShowPanel(residue);
    return;
  }
  OnNextworld.Invoke(m_curr_world);
  HidePanel();
}

void PanelWorld::ShowPanel() {
  StarUpdate();
  ButtonUpdate();
  // Active while the page slides in; the callback switches it off again.
  m_lock_button->SetActive(true);
  MovePanel(m_start_position, {0, 0, 0}, [this] { m_lock_button->SetActive(false); });
}

void PanelWorld::HidePanel() {
  // Matters when the page is hidden before its slide in has finished.
  m_lock_button->SetActive(false);
  // The page stays active until the slide ends; PanelSelectLevel switches it on again before the
  // next ShowPanel.
  MovePanel({0, 0, 0}, m_hide_position, [this] { gameObject().SetActive(false); });
}

void PanelWorld::MovePanel(sb::Vec3 pos_start, sb::Vec3 pos_move, Callback_v2 callback) {
  m_behaviour.MovePanel(gameObject(), pos_start, pos_move, std::move(callback));
}

// A level open by progress whose scene the build does not hold yet is shown, but locked:
// pressing it would fade the menu to black and load nothing.
void PanelWorld::ButtonUpdate() {
  const int progress = keys::ReadProgress(engine().store());
  const sb::SceneManager& scenes = engine().scenes();
  for (const BtnInfo& info : m_buttons) {
    const bool open = info.level <= progress;
    // At progress 5, level 5 is shown and can be pressed if its scene is in the build, otherwise
    // it shows its lock; level 6 is hidden.
    const bool playable = open && scenes.IsInBuild("level_" + std::to_string(info.level));
    info.button->interactable = playable;
    info.button->gameObject().SetActive(open);
    if (info.lock) info.lock->SetActive(open && !playable);
  }
}

void PanelWorld::StarUpdate() {
  const sb::KeyValueStore& store = engine().store();
  for (const BtnInfo& info : m_buttons) {
    const int stars = keys::ReadStarLevel(store, info.level);
    // Two stars enable the first two pictures.
    info.star_1->SetEnabled(stars >= 1);
    info.star_2->SetEnabled(stars >= 2);
    info.star_3->SetEnabled(stars >= 3);
  }
}

}  // namespace game

/*
 * Keeps one chosen ball name and brings the preview, the store and the row of marks into line with
 * it. Browsing and setting by name both end in Choose, which works by position: the same index
 * picks the sprite, the name and the mark, so the authored lists must run in the same order. On
 * waking a stored name replaces the default before the first choice.
 */
#include "game/ui/frontend/panel_skin.h"

#include <algorithm>

#include "game/core/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "game/ui/frontend/panel_parts.h"
#include "game/core/panel_children.h"

namespace game {

namespace {

constexpr sb::Color kMarkChosen{1, 1, 1, 1};
constexpr sb::Color kMarkOther{1, 1, 1, 0.3f};

}  // namespace

void PanelSkin::Awake() {
  m_button_exit = &RequireChild<sb::Button>(*this, "Panel/ButtonExit", "Button");
  m_button_back = &RequireChild<sb::Button>(*this, "Panel/ButtonBack", "Button");
  m_button_next = &RequireChild<sb::Button>(*this, "Panel/ButtonNext", "Button");
  m_img_skin = &RequireChild<sb::Image>(*this, "Panel/ImageSkin", "Image");
  m_marks = gameObject().Find("Panel/Marks");
  FindPanelParts(*this, m_behaviour, m_panel, m_img_fade);
  ConnectClose(*m_button_exit, *m_panel, [this] { HidePanel(); });
  sb::KeyValueStore& store = engine().store();
  if (store.HasKey(keys::kCurrBall)) m_curr_scin = store.GetString(keys::kCurrBall);
  // A name in the list is shown and also written back, so a listed default becomes stored on a
  // first run.
  SetSkin(m_curr_scin);
  m_button_back->onClick.AddListener([this] { Previous(); });
  m_button_next->onClick.AddListener([this] { Next(); });
}

int PanelSkin::PositionOf(const std::string& name) const {
  for (size_t i = 0; i < m_names_ball.size(); ++i)
    if (m_names_ball[i] == name) return static_cast<int>(i);
  return -1;
}

void PanelSkin::SetSkin(const std::string& name) {
  const int position = PositionOf(name);
  // An unknown name changes nothing: picture, store and marks stay as they are.
  if (position >= 0) Choose(position);
}

void PanelSkin::Previous() {
  const int p = PositionOf(m_curr_scin);
  // With four names, position 2 goes to 1, while 0 or an unknown name goes to 3. An empty list
  // gives -1, which Choose ignores.
  Choose(p > 0 ? p - 1 : static_cast<int>(m_names_ball.size()) - 1);
}

void PanelSkin::Next() {
  // An unknown name counts as position 0, so with four names the step goes to 1; position 3 wraps
  // to 0.
  const int p = std::max(PositionOf(m_curr_scin), 0);
  Choose(p + 1 < static_cast<int>(m_names_ball.size()) ? p + 1 : 0);
}

void PanelSkin::Choose(int position) {
  if (position < 0 || position >= static_cast<int>(m_sprites.size()) ||
      position >= static_cast<int>(m_names_ball.size()))
    return;
  m_img_skin->SetSprite(m_sprites[position]);
  m_curr_scin = m_names_ball[position];
  StoreChoice();
  MarkChoice(position);
}

// Flushed at once: a choice made just before the game is killed is still the next level's ball.
void PanelSkin::StoreChoice() {
  sb::KeyValueStore& store = engine().store();
  store.SetString(keys::kCurrBall, m_curr_scin);
  store.Save();
}

void PanelSkin::MarkChoice(int position) {
  if (!m_marks) return;
  // A child without an Image is skipped but still takes up a position.
  for (size_t i = 0; i < m_marks->ChildCount(); ++i)
    if (auto* mark = m_marks->GetChild(i)->GetComponent<sb::Image>())
      mark->SetColor(static_cast<int>(i) == position ? kMarkChosen : kMarkOther);
}

void PanelSkin::ShowPanel() { m_behaviour.Show(*m_panel, *m_img_fade, m_start_position, 1); }

void PanelSkin::HidePanel() { m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, 1); }

}  // namespace game

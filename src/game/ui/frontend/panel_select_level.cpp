/*
 * Collects the world pages on waking, checks their numbering, and then steers between them through
 * the notices they raise. The listeners are attached on enabling and removed on disabling. A page
 * change arrives with the page's one-based number, from which the neighbour's index in m_worlds is
 * worked out; the page that raised it slides itself away, while this code handles the new page and
 * the shared background.
 */
#include "game/ui/frontend/panel_select_level.h"

#include <string>

#include "platform/ui/image.h"
#include "game/ui/frontend/panel_world.h"
#include "game/core/panel_children.h"

namespace game {

void PanelSelectLevel::Awake() {
  for (const auto& child : gameObject().Children())
    if (auto* world = child->GetComponent<PanelWorld>()) m_worlds.push_back(world);
  if (m_worlds.empty()) FailAuthoring(*this, "has no world page (a child with a PanelWorld)");
  // The pages lead to each other by their numbers, so each must be its place among them.
  for (size_t i = 0; i < m_worlds.size(); ++i)
    if (m_worlds[i]->m_curr_world != static_cast<int>(i) + 1)
      FailAuthoring(*this, "page \"" + m_worlds[i]->gameObject().name() + "\" is numbered " +
                               std::to_string(m_worlds[i]->m_curr_world) + " but is page " + std::to_string(i + 1));
  m_img_fade = &RequireChild<sb::Image>(*this, "Fade", "Image");
  m_img_fade->gameObject().SetActive(false);
  for (PanelWorld* world : m_worlds) world->gameObject().SetActive(false);
}

void PanelSelectLevel::OnEnable() {
  // One entry per page in the order of m_worlds: OnDisable pairs the two lists by index, so the
  // orders must agree.
  m_subscriptions.clear();
  for (PanelWorld* world : m_worlds) {
    Subscriptions s;
    s.prev = world->OnPrevWorld.AddListener([this](int w) { PrevWorld(w); });
    s.next = world->OnNextworld.AddListener([this](int w) { NextWorld(w); });
    s.hide = world->OnHide.AddListener([this](int w) { ToMenu(w); });
    s.load = world->OnLoadLevel.AddListener([this](int level) { LoadLevel(level); });
    m_subscriptions.push_back(s);
  }
}

void PanelSelectLevel::OnDisable() {
  for (size_t i = 0; i < m_subscriptions.size(); ++i) {
    PanelWorld* world = m_worlds[i];
    world->OnPrevWorld.RemoveListener(m_subscriptions[i].prev);
    world->OnNextworld.RemoveListener(m_subscriptions[i].next);
    world->OnHide.RemoveListener(m_subscriptions[i].hide);
    world->OnLoadLevel.RemoveListener(m_subscriptions[i].load);
  }
  m_subscriptions.clear();
}

void PanelSelectLevel::ShowPanel() {
  ShowWorld(0);
  m_behaviour.ShowFade(*m_img_fade, 1);
}

void PanelSelectLevel::ShowWorld(size_t index) {
  PanelWorld* world = m_worlds.at(index);
  // A page is inactive after Awake and after its own hide, so it is switched on before it slides.
  world->gameObject().SetActive(true);
  world->ShowPanel();
}

void PanelSelectLevel::PrevWorld(int curr_world) {
  if (curr_world == 1) return;
  // Page 3 gives index 1, which is page 2.
  ShowWorld(static_cast<size_t>(curr_world - 2));
}

void PanelSelectLevel::NextWorld(int curr_world) {
  // A one-based number is also the index of the following page: of two pages, page 1 opens index 1
  // and page 2 opens nothing.
  if (curr_world < static_cast<int>(m_worlds.size())) ShowWorld(static_cast<size_t>(curr_world));
}

void PanelSelectLevel::ToMenu(int) { m_behaviour.HideFade(*m_img_fade, 1); }

void PanelSelectLevel::LoadLevel(int level) {
  // Level 7 is passed on as "level_7".
  OnLoadLevel.Invoke("level_" + std::to_string(level));
  m_behaviour.HideFade(*m_img_fade, 1);
}

}  // namespace game

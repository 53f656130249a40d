/*
 * Resolves the button's web address once, from its authored type, and opens it on each press.
 */
#include "game/ui/frontend/social_button.h"

#include "game/core/authoring_check.h"
#include "platform/ui/button.h"
#include "game/ui/frontend/web_page.h"

namespace game {

namespace {

WebPage PageOf(SocialButton::TYPE type) {
  switch (type) {
    case SocialButton::TYPE::TWITTER:
      return &sb::ServicesConfig::Web::twitter;
    case SocialButton::TYPE::VK:
      return &sb::ServicesConfig::Web::vk;
    case SocialButton::TYPE::OURGAME:
      break;
  }
  // Reached by OURGAME, and by a value that matches no case.
  return &sb::ServicesConfig::Web::storeDeveloperPage;
}

}  // namespace

void SocialButton::Start() {
  m_url = WebAddress(engine(), PageOf(m_type));
  m_button = GetComponent<sb::Button>();
  if (!m_button) FailAuthoring(*this, "needs a Button on its object");
  // Captures the component, so the address is read from m_url at the press.
  m_button->onClick.AddListener([this] { OpenURL(m_url); });
}

void SocialButton::OpenURL(const std::string& url) { OpenWebAddress(engine(), url); }

}  // namespace game

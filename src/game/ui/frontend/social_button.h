#pragma once
// A button that opens one of the maker's pages: on Twitter, on VK, or in the app store.
#include <string>

#include "platform/scene/fields.h"
#include "platform/scene/enum_names.h"

namespace sb {
class Button;
}

namespace game {

class SocialButton : public sb::Component {
 public:
  enum class TYPE { TWITTER = 0, VK = 1, OURGAME = 2 };

  TYPE m_type = TYPE::TWITTER;

  static void Fields(sb::FieldList<SocialButton>& f) { f("m_type", &SocialButton::m_type); }

  void OpenURL(const std::string& url);

 protected:
  void Start() override;

 private:
  sb::Button* m_button = nullptr;
  std::string m_url;
};

}  // namespace game

template <>
struct sb::EnumNames<game::SocialButton::TYPE> {
  static constexpr std::pair<const char*, game::SocialButton::TYPE> values[] = {
      {"TWITTER", game::SocialButton::TYPE::TWITTER},
      {"VK", game::SocialButton::TYPE::VK},
      {"OURGAME", game::SocialButton::TYPE::OURGAME}};
};

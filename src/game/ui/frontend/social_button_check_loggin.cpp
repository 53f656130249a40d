/*
 * Enables a button once the player is signed in: at once if that is already so, otherwise through
 * a task that keeps checking until it is.
 */
#include "game/ui/frontend/social_button_check_loggin.h"

#include "game/core/authoring_check.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "game/services/gps_manager.h"

namespace game {

void SocialButtonCheckLoggin::Start() {
  m_button = GetComponent<sb::Button>();
  if (!m_button) FailAuthoring(*this, "needs a Button on its object");
  if (SignedIn()) {
    m_button->interactable = true;
    return;
  }
  StartTask("CheckLoggin", CheckLoggin());
}

bool SocialButtonCheckLoggin::SignedIn() const {
  const GPS_manager* service = sb::Singleton<GPS_manager>(engine());
  // A missing service counts as not signed in.
  return service && service->IsSuccessAuthenticate();
}

sb::Task SocialButtonCheckLoggin::CheckLoggin() {
  while (true) {
    // Waits before each check, since Start has just made one.
    co_await sb::WaitSeconds(2);
    if (SignedIn()) break;
  }
  m_button->interactable = true;
}

}  // namespace game

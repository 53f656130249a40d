#pragma once
// What every sliding panel of the front end does when it is made: find its body ("Panel")
// and its dimming background ("Fade"), hide both, and let a close button hide the panel
// only while the body is shown.
#include <functional>

#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
}  // namespace sb

namespace game {

void FindPanelParts(const sb::Component& owner, const PanelBehaviour& behaviour, sb::GameObject*& panel,
                    sb::Image*& fade);
void ConnectClose(sb::Button& button, const sb::GameObject& panel, std::function<void()> hide);

}  // namespace game

#include "game/ui/frontend/fps_script.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace game {

namespace {
constexpr float kSmoothing = 0.1f;
}

void FPS_Script::Start() { m_text_fps = GetComponent<sb::Text>(); }

// Real time: the scaled frame time is 0 while paused, which would drive the figure past any
// integer. A smoothed time of 0 (no frame measured yet) shows 0.
void FPS_Script::Update() {
  deltaTime += (engine().time().UnscaledDeltaTime() - deltaTime) * kSmoothing;
  const int shown = deltaTime > 0 ? static_cast<int>(1 / deltaTime) : 0;
  if (m_text_fps && (shown != fps || m_text_fps->text.empty())) m_text_fps->text = std::to_string(shown);
  fps = shown;
}

}  // namespace game

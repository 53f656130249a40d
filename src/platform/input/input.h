#pragma once
// Touch input, reached as engine.Get<sb::Input>(): the touch list of this frame, the primary
// pointer (finger 0; the left mouse button on a desktop), the screen size and development
// keys. Built at the start of each frame from SDL's events, or from scripted touches, which
// then replace the real pointer entirely.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/system.h"
#include "platform/core/math.h"
#include "platform/input/pointer_tracker.h"
#include "platform/input/touch.h"
#include "platform/input/touch_playback.h"

union SDL_Event;

namespace sb {

class Engine;

class Input : public System {
 public:
  // `screenWhenNothingDraws` is the screen size reported while no window facility runs.
  Input(Engine& engine, std::pair<int, int> screenWhenNothingDraws);

  int TouchCount() const { return static_cast<int>(m_frame.touches.size()); }
  // Throws std::out_of_range for an index outside the touch list.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& Touches() const { return m_frame.touches; }

  // Button 0 is the primary pointer; other buttons are never pressed.
  bool GetMouseButtonDown(int button) const { return button == 0 && m_frame.primaryPressed; }
  bool GetMouseButtonUp(int button) const { return button == 0 && m_frame.primaryReleased; }
  // Where the primary pointer is, or was last seen; screen pixels, origin bottom-left.
  Vec2 MousePosition() const { return m_pointerPosition; }

  int ScreenWidth() const;
  int ScreenHeight() const;

  // A key by its SDL name ("R", "Escape", "Space") went down this frame. Throws
  // std::invalid_argument for a name SDL does not know.
  bool GetKeyDown(const std::string& keyName) const;

  // From the next frame on, touches come from the script, not from the pointer.
  // Throws DataError when the script cannot be played (naming file and line).
  void UseScript(TouchScript script);
  void HandleEvent(const SDL_Event& event);
  // Called at the end of every FrameStart, once this frame's touches are known.
  void AddFrameListener(std::function<void()> listener);

  void FrameStart() override;

 private:
  void HandlePointer(const SDL_Event& event);
  void FollowPrimaryPointer();

  Engine& m_engine;
  std::pair<int, int> m_screenWhenNothingDraws;
  PointerTracker m_tracker;
  std::unique_ptr<TouchPlayback> m_script;
  TouchFrame m_frame;
  Vec2 m_pointerPosition;
  std::vector<int> m_keysPending;
  std::vector<int> m_keysDown;
  std::vector<std::function<void()>> m_frameListeners;
};

}  // namespace sb

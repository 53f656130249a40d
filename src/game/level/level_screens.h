#pragma once
// What the level's conductor asks of the screens it drives, which the ui above it provides:
// the panels it opens (game over, level complete, pause) and the screen fader. It finds them
// on the level canvas's children by these interfaces.
#include <functional>

namespace game {

class LevelPanel {
 public:
  virtual void ShowPanel() = 0;

 protected:
  ~LevelPanel() = default;
};

class ScreenFader {
 public:
  using CallBack = std::function<void()>;

  // Covers the screen fully, at once.
  virtual void Black() = 0;
  // true covers the screen, false uncovers it; `done` runs when the fade ends.
  virtual void SetFade(bool value) = 0;
  virtual void SetFade(bool value, CallBack done) = 0;

 protected:
  ~ScreenFader() = default;
};

}  // namespace game

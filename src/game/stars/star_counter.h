#pragma once
// What the star record asks of the level complete panel's star display, which the ui above
// it provides: the run's count shown, and hidden again on a replay.
namespace game {

class StarCounter {
 public:
  // Shows `count` stars (at most three) after `pause_time` seconds; nothing when count < 1.
  virtual void Show(int count, float pause_time) = 0;
  // Hides the stars after `pause_time` seconds.
  virtual void Hide(float pause_time) = 0;

 protected:
  ~StarCounter() = default;
};

}  // namespace game

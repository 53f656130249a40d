#pragma once
// A level's ball kept in play without touches: kicked in a seeded random direction every
// 1.5 s, and brought back by "Restart" after each death.
#include <random>

namespace sb {
class Engine;
class GameObject;
}  // namespace sb

namespace bench_support {

// The level's ball; throws when the scene made none.
sb::GameObject& FindBall(sb::Engine& engine);

class KickedBall {
 public:
  explicit KickedBall(sb::Engine& engine);
  // Call before each frame.
  void BeforeFrame();
  int Restarts() const { return m_restarts; }

 private:
  sb::Engine& m_engine;
  sb::GameObject& m_ball;
  std::mt19937 m_random{7};
  long m_frame = 0;
  int m_restarts = 0;
};

}  // namespace bench_support

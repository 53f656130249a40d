#pragma once
// Random numbers with a settable seed, so headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace sb {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : m_engine(seed) {}
  void SetSeed(uint32_t seed) { m_engine.seed(seed); }
  // Float in [min, max].
  float Range(float min, float max);
  // Integer in [min, max) as 2D engines use it; min when the range is empty.
  int Range(int min, int max);
  float Value() { return Range(0.f, 1.f); }

 private:
  std::mt19937 m_engine;
};

}  // namespace sb

#include "platform/core/random.h"

namespace sb {

// Distributions are written out by hand: the standard ones differ between library versions,
// which would break replays recorded on another machine.
float Random::Range(float min, float max) {
  double unit = static_cast<double>(m_engine()) / 4294967295.0;
  return static_cast<float>(min + (max - min) * unit);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint32_t span = static_cast<uint32_t>(max - min);
  return min + static_cast<int>(m_engine() % span);
}

}  // namespace sb

#pragma once
// A physics component's entry in Physics2D's lists: the order it joined them (changes are
// handled in that order, so that a run steps alike however its objects were touched) and
// whether its object changed since the last step.
#include <cstdint>

namespace sb {

struct ChangeMark {
  uint64_t order = 0;
  bool listed = false;
  bool changed = false;
};

}  // namespace sb

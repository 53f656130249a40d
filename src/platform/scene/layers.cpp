/*
 * Translates between layer names and numbers through one small table, scanned from the start on
 * each call, and combines named layers into a bit mask. LayerMask relies on LayerFromName's -1 to
 * spot unknown names.
 */
#include "platform/scene/layers.h"

#include <array>
#include <stdexcept>

namespace sb {

namespace {
struct LayerEntry {
  const char* name;
  int number;
};
// Numbers must stay unique and below kLayerCount, since LayerBit shifts a 32-bit one by them. Gaps
// such as 3, 6 and 7 are layers without a name.
constexpr std::array<LayerEntry, 12> kLayers{{{"Default", 0},
                                              {"TransparentFX", 1},
                                              {"Ignore Raycast", 2},
                                              {"Water", 4},
                                              {"UI", 5},
                                              {"Player", 8},
                                              {"Element", 9},
                                              {"WayPoint", 10},
                                              {"Enemy", 11},
                                              {"Bullet", 12},
                                              {"Decor", 13},
                                              {"Trigger", 14}}};
}  // namespace

int LayerFromName(std::string_view name) {
  for (auto& l : kLayers)
    if (name == l.name) return l.number;
  return -1;
}

// A layer without a name comes back as digits, so 3 gives "3".
std::string LayerName(int layer) {
  for (auto& l : kLayers)
    if (l.number == layer) return l.name;
  return std::to_string(layer);
}

// An empty list gives 0; {"Water", "UI"} gives 16 | 32 = 48.
unsigned LayerMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto name : names) {
    int layer = LayerFromName(name);
    if (layer < 0) throw std::invalid_argument("unknown layer \"" + std::string(name) + "\"");
    mask |= LayerBit(layer);
  }
  return mask;
}

}  // namespace sb

#pragma once
// Object layers by name. Physics filters and ray masks use the same numbers.
#include <string>
#include <string_view>

namespace sb {

constexpr int kLayerCount = 32;
// Number of a layer name, or -1 when the name is not one of ours.
int LayerFromName(std::string_view name);
std::string LayerName(int layer);
inline unsigned LayerBit(int layer) { return 1u << layer; }
// Mask of the named layers; throws std::invalid_argument naming an unknown layer.
unsigned LayerMask(std::initializer_list<std::string_view> names);

}  // namespace sb

/*
 * Keeps one 32-bit mask per layer, where bit n of a layer's mask says whether it collides with
 * layer n.
 */
#include "platform/physics/layer_matrix.h"

#include <stdexcept>
#include <string>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider_2d.h"

namespace sb {

namespace {
void CheckLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount)
    throw std::out_of_range("layer " + std::to_string(layer) + " is not between 0 and " +
                            std::to_string(kLayerCount - 1));
}
int LayerOf(const b2Fixture* fixture) { return ColliderOf(fixture)->FilterLayer(); }
}  // namespace

void LayerMatrix::Set(int layerA, int layerB, bool collide) {
  CheckLayer(layerA);
  CheckLayer(layerB);
  if (collide) {
    // Both rows are written so the matrix stays symmetric and a query needs to read just one of
    // them, whichever order the layers come in.
    m_masks[layerA] |= LayerBit(layerB);
    m_masks[layerB] |= LayerBit(layerA);
  } else {
    m_masks[layerA] &= ~LayerBit(layerB);
    m_masks[layerB] &= ~LayerBit(layerA);
  }
}

bool LayerMatrix::Collide(int layerA, int layerB) const {
  CheckLayer(layerA);
  CheckLayer(layerB);
  return (m_masks[layerA] & LayerBit(layerB)) != 0;
}

// Indexes without a range check, so the colliders must carry a filter layer from 0 to kLayerCount
// - 1.
bool LayerMatrix::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return (m_masks[LayerOf(a)] & LayerBit(LayerOf(b))) != 0;
}

}  // namespace sb

#pragma once
// Which layers collide with which, decided per fixture pair by the layers of the colliders'
// objects. Box2D's own filter has 16 category bits; our layers go to 32, hence a filter of our own.
#include <array>
#include <cstdint>

#include <box2d/box2d.h>

#include "platform/scene/layers.h"

namespace sb {

class LayerMatrix : public b2ContactFilter {
 public:
  LayerMatrix() { m_masks.fill(~0u); }
  void Set(int layerA, int layerB, bool collide);
  bool Collide(int layerA, int layerB) const;
  // Box2D asks while it looks for new contacts; the answer only reads the matrix.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  std::array<uint32_t, kLayerCount> m_masks;
};

}  // namespace sb

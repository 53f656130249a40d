#pragma once
// Keyframe animation data, read from controller files (docs/engine/anim.md).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace sb {

struct Sprite;

enum class TrackProperty { Position, Rotation, Scale, Color, Sprite, Active };
enum class Interpolation { Linear, Step };

// One key: numbers for position/scale (x, y, z), rotation (degrees), colour (r, g, b, a),
// active (0 or 1); or a sprite.
struct Keyframe {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
  std::shared_ptr<const Sprite> sprite;
};

struct Track {
  std::string path;  // child path from the animator's object; empty for the object itself
  TrackProperty property = TrackProperty::Position;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys;  // sorted by time
};

// Calls the operation `function` on the components of the animator's object.
struct AnimationEvent {
  float time = 0;
  std::string function;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
};

}  // namespace sb

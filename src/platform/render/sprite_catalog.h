#pragma once
// Pixels per unit and pivot of each sprite image, from assets/sprites/sprites.json:
//   {"sprites": {"balls/PlayerBall_v3.png": {"pixelsPerUnit": 80, "pivot": [0.5, 0.5]}, ...}}
// keys relative to assets/sprites/, pivots as fractions from the bottom-left, an optional
// nine-slice "border" [left, top, right, bottom] in pixels, and "opaque": true for a picture
// without transparent pixels. An image that is not listed gets 40 pixels per unit and its
// centre as pivot.
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace sb {

struct SpriteLook {
  float pixelsPerUnit = 40;
  Vec2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  bool opaque = false;
};

class SpriteCatalog {
 public:
  // Reads the file if it exists; throws DataError naming the file and the entry.
  explicit SpriteCatalog(const std::filesystem::path& file);
  // `path` relative to the assets folder ("sprites/balls/PlayerBall_v3.png").
  SpriteLook Find(const std::string& path) const;

 private:
  std::unordered_map<std::string, SpriteLook> m_looks;
};

}  // namespace sb

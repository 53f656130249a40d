#pragma once
// A level's tall background, inside the camera rig: it slides so that its top shows when the
// view is at the map's top and its bottom when the view is at the map's bottom. A background
// placed in the map joins the rig before its first frame.
#include <string>

#include "platform/scene/component.h"

namespace sb {
class SpriteRenderer;
}

namespace game {

class TiledMapStates;

class MoveBackground : public sb::Component {
 public:
  struct Size {
    float x = 0;  // half the width
    float y = 0;  // half the height
    float height = 0;
    float width = 0;
    static Size Of(float width, float height) { return {width / 2, height / 2, height, width}; }
  };

  TiledMapStates* m_tiled_map_states = nullptr;
  sb::SpriteRenderer* m_sprite_renderer = nullptr;
  Size m_size_map;
  Size m_size_camera;
  Size m_size_background;
  sb::GameObject* m_camera_control = nullptr;
  float m_background_camera_diff = 0;
  float m_background_camera_diff_average = 0;
  float m_map_camera_diff = 0;
  bool m_is_map_more_than_background = true;

  void print_size();

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void Measure();

  bool m_measured = false;
};

}  // namespace game

#pragma once
// The follow camera, on the camera rig: sizes the view to the screen, keeps the view inside
// the tile map's top and bottom, and follows the ball vertically, looking ahead by half the
// aim's vertical component while the player aims. Positions land on the art's pixel grid.
#include <cstdint>

#include "platform/scene/fields.h"

namespace sb {
class BoxCollider2D;
class Camera;
}  // namespace sb

namespace game {

class ArrowControl;

class AutoFollowCamScript : public sb::Component {
 public:
  sb::GameObject* m_target = nullptr;
  ArrowControl* m_arrow_control = nullptr;
  sb::GameObject* m_tiled_map_transform = nullptr;
  float m_move_speed = 5;
  sb::Camera* m_cam = nullptr;
  // Map edges; the defaults never limit the view.
  float m_map_x = -10000;
  float m_map_y = 10000;
  float m_map_width = 10000;    // right edge
  float m_map_heigth = -10000;  // bottom edge
  float m_half_width = 10;
  float m_half_height = 10;  // negative once computed: minus half the view's height
  float m_position_cam_y_map = 0;       // highest centre
  float m_position_cam_height_map = 0;  // lowest centre
  sb::BoxCollider2D* m_camera_bounds = nullptr;
  float pixelToUnits = 40;

  static void Fields(sb::FieldList<AutoFollowCamScript>& f) {
    f("m_tiled_map_transform", &AutoFollowCamScript::m_tiled_map_transform)(
        "m_move_speed", &AutoFollowCamScript::m_move_speed)("pixelToUnits", &AutoFollowCamScript::pixelToUnits);
  }

  virtual void Init();
  virtual void SetTarget(sb::GameObject* target);
  sb::GameObject* Target() const;
  float RoundToNearestPixel(float coordinate) const;
  void FollowTarget(float deltaTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  void ReadMapEdges();
  void MeasureView();
  void SizeBoundsArea();
  float KeepViewInMap(float y) const;
  void MoveTowardsGoal(float share);

  uint64_t m_target_id = 0;
  bool m_listening = false;
  bool m_placed = false;  // the camera has been put on its first target
};

}  // namespace game

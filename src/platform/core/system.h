#pragma once
// A facility that takes part in the frame loop (physics, drawing, input, audio ...).
// Each hook is called once per frame at its place in the frame order.
#include <nlohmann/json_fwd.hpp>

namespace sb {

class System {
 public:
  virtual ~System() = default;
  virtual void FrameStart() {}        // before anything else: read input
  virtual void AfterFixedUpdate() {}  // inside each fixed step, after every FixedUpdate
  virtual void AfterTasks() {}        // after the timed tasks resumed: animators
  virtual void BeforeDraw() {}        // after every LateUpdate: poses for drawing only
  virtual void Draw() {}              // then every facility draws
  virtual void AfterDraw() {}         // the poses of BeforeDraw are undone
  virtual void FrameEnd() {}          // after destroys and a pending scene load
  virtual void SceneUnloaded() {}     // the old scene is gone, the new one not yet awake
  virtual void WriteDump(nlohmann::json&) const {}
};

}  // namespace sb

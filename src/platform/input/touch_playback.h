#pragma once
// Plays a touch script frame by frame. A finger that began or moved stays down, stationary
// at its last position, until a line ends it. The whole script is played through once when
// the playback is made, so a finger that moves before it began (and the like) is reported
// at start, naming the file and line, not in the middle of a run.
#include <cstdint>
#include <vector>

#include "platform/input/touch.h"
#include "platform/input/touch_script.h"

namespace sb {

class TouchPlayback {
 public:
  // Throws DataError naming the file and line of the first touch that cannot happen.
  explicit TouchPlayback(TouchScript script);
  void Play(int64_t frame, TouchFrame& out);

 private:
  struct Held {
    int id;
    Vec2 position;
    int beganLine;
    bool lifted = false;
  };
  void Step(const std::vector<ScriptedTouch>* given, TouchFrame& out);
  void CheckDistinctFingers(const std::vector<ScriptedTouch>& given, int64_t frame) const;
  void Continue(Held& held, const ScriptedTouch* given, TouchFrame& out) const;
  void Begin(const ScriptedTouch& given, TouchFrame& out);
  [[noreturn]] void Fail(int line, const std::string& message) const;

  TouchScript m_script;
  std::vector<Held> m_held;  // in the order they went down
};

}  // namespace sb

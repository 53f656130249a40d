#pragma once
// Scripted touches (--input FILE): JSON lines, each giving touches of one frame, or a drag
// that expands into a press, even movement over K frames and the release. The format and its
// limits are in docs/engine/input.md and docs/reliability.md. Every error names the file and
// the line.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/touch.h"

namespace sb {

// What a script may ask for: a frame a run can reach, a drag a player could make, positions
// on the screen or off it by at most its size, and few enough touches in all to stay small
// in memory.
inline constexpr int64_t kMaxScriptFrame = 10'000'000;  // about 46 hours at 60 frames a second
inline constexpr int64_t kMaxDragFrames = 36'000;       // 10 minutes at 60 frames a second
inline constexpr int64_t kMaxScriptTouches = 1'000'000;
inline constexpr int kMaxFingerId = 31;
inline constexpr float kMaxScreenSide = 8192;  // the largest --size

struct ScriptedTouch {
  int id = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
  int line = 0;  // where the script says it, for messages
};

class TouchScript {
 public:
  // Throws DataError naming the file (and the line) when it cannot be read, is a folder,
  // holds no touches, is malformed or goes past the limits above, for a screen of `screen`
  // pixels.
  static TouchScript Load(const std::string& file, Vec2 screen = {kMaxScreenSide, kMaxScreenSide});
  // The same checks; a script without lines is allowed here.
  static TouchScript Parse(std::istream& in, const std::string& file,
                           Vec2 screen = {kMaxScreenSide, kMaxScreenSide});

  const std::string& File() const { return m_file; }
  // What the lines say about each frame, by frame number (the first frame of a run is 0).
  const std::map<int64_t, std::vector<ScriptedTouch>>& Frames() const { return m_frames; }

 private:
  std::string m_file;
  std::map<int64_t, std::vector<ScriptedTouch>> m_frames;
};

}  // namespace sb

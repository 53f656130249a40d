#pragma once
// Scripted touches (--input FILE): JSON lines, each giving touches of one frame, or a drag
// that expands into a press, even movement over K frames and the release. The format is in
// docs/engine/input.md. Every error names the file and the line.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/touch.h"

namespace sb {

struct ScriptedTouch {
  int id = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
  int line = 0;  // where the script says it, for messages
};

class TouchScript {
 public:
  // Throws DataError naming the file (and the line) when it cannot be read or is malformed.
  static TouchScript Load(const std::string& file);
  static TouchScript Parse(std::istream& in, const std::string& file);

  const std::string& File() const { return m_file; }
  // What the lines say about each frame, by frame number (the first frame of a run is 0).
  const std::map<int64_t, std::vector<ScriptedTouch>>& Frames() const { return m_frames; }

 private:
  std::string m_file;
  std::map<int64_t, std::vector<ScriptedTouch>> m_frames;
};

}  // namespace sb

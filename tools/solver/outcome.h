#pragma once
// What one piece of play came to, as a child process reports it: how it ended, where the
// ball is, the stars and checkpoint taken since the level's start, and the --input lines
// the play added (its drag and its taps on panels).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace solver {

enum class End {
  Rest,         // the ball lies still where it may be launched again
  Death,        // the ball was destroyed
  Finish,       // the level was finished
  Reached,      // a script was played up to the frame asked for
  Idle,         // neither rest nor end within the time a shot may take
  Interrupted,  // a panel paused the game in the middle of the drag
  Failed,       // the play threw: `error` says why
};

struct Outcome {
  End end = End::Failed;
  int64_t frame = 0;               // the last frame played
  sb::Vec2 at;                     // the ball's place at the end
  std::vector<std::string> stars;  // sorted
  std::string checkpoint;          // empty: none taken
  std::vector<std::string> lines;
  double angle = 0, length = 0;  // the launch made, when the play made one (degrees, drag units)
  std::string error;

  nlohmann::json ToJson() const;
  // Throws std::runtime_error for a report that is not one.
  static Outcome FromJson(const nlohmann::json& json);
};

const char* EndName(End end);

// Two outcomes a player would call the same: the same end, stars and checkpoint, and for a
// rest the same place, give or take `placeTolerance` units.
bool SameOutcome(const Outcome& a, const Outcome& b, float placeTolerance);

}  // namespace solver

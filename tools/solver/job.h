#pragma once
// One piece of play a child process runs from the moment its holder keeps: the settling of
// the ball at the level's start, a shot from a rest, a script's drag turned a little, or a
// stretch of a script.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "solver/shot.h"

namespace solver {

enum class CheckpointChoice { Take, Refuse };

// How every child plays: what it answers to a checkpoint's offer, and how long a shot may
// take before it counts as going nowhere.
struct PlayRules {
  CheckpointChoice checkpoint = CheckpointChoice::Take;
  int shotFrames = 1200;
};

struct Job {
  enum class Kind { Settle, Shot, Drag, Script };
  Kind kind = Kind::Settle;
  Shot shot;                       // Shot; Drag: the angle and length added to the drag's
  std::vector<std::string> lines;  // Drag: its line; Script: --input lines (past frames play no part)
  std::optional<int64_t> until;    // Script: stop before this frame; none: play to the end

  static Job Settle() { return {}; }
  static Job OfShot(const Shot& shot);
  // The drag of `line`, pressed in its own frame, turned by `angle` degrees and lengthened
  // by `length` units (the child knows the screen's scale).
  static Job OfDrag(const std::string& line, double angle, double length);
  static Job OfScript(std::vector<std::string> lines, std::optional<int64_t> until);

  nlohmann::json ToJson() const;
  static Job FromJson(const nlohmann::json& json);
};

}  // namespace solver

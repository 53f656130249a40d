#pragma once
// A level's recorded solution (assets/levels/solutions/LEVEL.jsonl) as touches to play.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>

#include "platform/input/touch_script.h"

namespace testing_support {

std::filesystem::path SolutionFile(const std::string& level);

// Script lines with their frames counted from `firstFrame`, so that a run at that frame plays
// them as a fresh run would from frame 0.
sb::TouchScript ScriptFrom(std::istream& lines, const std::string& name, int64_t firstFrame);

// The level's solution from `firstFrame` on: give the engine's frame count to start it now.
sb::TouchScript RecordedSolution(const std::string& level, int64_t firstFrame = 0);

}  // namespace testing_support

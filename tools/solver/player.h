#pragma once
// Plays one job in this process's level run, from where the run stands, up to its outcome,
// as a player would: a shot waits at rest, drags, and follows the ball until it rests again,
// dies or finishes, pressing the button of any panel that stops the game on the way.
#include "solver/job.h"
#include "solver/outcome.h"

namespace solver {

class LevelRun;

Outcome Play(LevelRun& run, const Job& job, const PlayRules& rules);

}  // namespace solver

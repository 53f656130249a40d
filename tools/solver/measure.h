#pragma once
// How forgiving the shots of a solution are. Each drag of the script is played again from the
// moment before its press, turned and lengthened a little at a time: its window is how far
// either way the outcome stays the same (the same next rest place or finish, the same stars,
// no death). A grid around it, weighted for a player who aims with Gaussian errors, gives
// the chances that the shot works and that it kills, and the level's figure: the expected
// number of attempts, a death restarting from the start or the last checkpoint taken.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "solver/fork_pool.h"

namespace solver {

struct MeasureSettings {
  double sigmaAngle = 3;                     // degrees
  double sigmaLength = 1;                    // drag units
  double angleStep = 0.25, angleReach = 10;  // the window, scanned to this far either way
  double lengthStep = 0.1, lengthReach = 4;
  int gridHalf = 6;          // grid points either side of the shot, half a sigma apart; 0: no grid
  float placeTolerance = 3;  // rest places this close are the same place
};

struct ShotMeasure {
  int64_t frame = 0;                        // of the press
  Outcome nominal;                          // the shot as the script makes it, played from its moment
  double angleBelow = 0, angleAbove = 0;    // the window: turns that keep the outcome
  double lengthBelow = 0, lengthAbove = 0;  // and lengthenings
  double deathShare = 0;                    // of the grid's shots
  double pOk = 1, pDead = 0;                // for the modelled player
  bool takesCheckpoint = false;

  double AngleWindow() const { return std::min(angleBelow, angleAbove); }
  double LengthWindow() const { return std::min(lengthBelow, lengthAbove); }
};

struct RouteMeasure {
  std::vector<ShotMeasure> shots;
  double figure = 1;
  nlohmann::json ToJson() const;
};

// `start` holds the level before its first frame. Throws std::runtime_error when the script
// does not reach each of its drags alive or its last shot does not finish with every star.
RouteMeasure MeasureScript(ForkPool& pool, ForkPool::Holder start, const std::vector<std::string>& script, int stars,
                           const MeasureSettings& settings);

// The expected attempts: per stretch between checkpoints, the product over its shots of
// (pOk + pDead) / pOk, less the one attempt that succeeds, summed, plus that one.
double DifficultyFigure(const std::vector<ShotMeasure>& shots);

}  // namespace solver
